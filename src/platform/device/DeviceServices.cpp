#include "platform/device/DeviceServices.h"

#include <cstdio>

#include "platform/device/Analytics.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PreferenceStore.h"

namespace engine {

bool OpenDeviceServices(const std::filesystem::path& dir) {
    std::string error;
    if (!EnsureDirectory(dir, &error)) {
        std::fprintf(stderr, "farmrace: %s; nothing will be kept after this run\n", error.c_str());
        CloseDeviceServices();
        return false;
    }
    PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(dir / kPreferencesFile));
    LocalNotifications::SetCurrent(std::make_unique<LocalNotifications>(dir / kRemindersFile));
    Analytics::SetCurrent(std::make_unique<Analytics>(dir / kAnalyticsFile));
    return true;
}

void CloseDeviceServices() {
    PreferenceStore::SetCurrent(nullptr);
    LocalNotifications::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
}

}  // namespace engine
