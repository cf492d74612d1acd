/*
 * Switches the preference store, the reminders and the analytics from memory to files in one data
 * directory, and back. Opening starts from the in-memory state, makes the directory, takes its
 * lock and only then installs the three services, so an early return leaves them in memory.
 */
#include "platform/device/DeviceServices.h"

#include <cstdio>
#include <memory>

#include "platform/device/Analytics.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PreferenceStore.h"

namespace engine {

namespace {

// The lock lives here between open and close; it is empty when nothing is open or the directory
// could not be locked.
std::unique_ptr<FileLock>& HeldLock() {
    static std::unique_ptr<FileLock> lock;
    return lock;
}

}  // namespace

DeviceServicesOpen OpenDeviceServices(const std::filesystem::path& dir) {
    // Reopening the same directory in this process would otherwise meet its own lock and be
    // refused as InUse.
    CloseDeviceServices();
    std::string error;
    if (!EnsureDirectory(dir, &error)) {
        std::fprintf(stderr, "farmrace: %s; nothing will be kept after this run\n", error.c_str());
        return DeviceServicesOpen::InMemory;
    }
    auto lock = std::make_unique<FileLock>(dir / kLockFile);
    if (!lock->Held()) {
        if (lock->HeldElsewhere()) {
            std::fprintf(stderr,
                         "farmrace: another farmrace is already using the data directory %s (%s); close it first, "
                         "or give this one its own --data-dir\n",
                         dir.c_str(), lock->Error().c_str());
            return DeviceServicesOpen::InUse;
        }
        // A file system without locks must not cost the player's progress: the files are used
        // all the same, only a second process would go unnoticed.
        std::fprintf(stderr, "farmrace: %s; a second farmrace on %s would not be noticed\n", lock->Error().c_str(),
                     dir.c_str());
    } else {
        HeldLock() = std::move(lock);
    }
    PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(dir / kPreferencesFile));
    LocalNotifications::SetCurrent(std::make_unique<LocalNotifications>(dir / kRemindersFile));
    Analytics::SetCurrent(std::make_unique<Analytics>(dir / kAnalyticsFile));
    return DeviceServicesOpen::Opened;
}

void CloseDeviceServices() {
    PreferenceStore::SetCurrent(nullptr);
    LocalNotifications::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
    // Last, so the file-backed services are no longer current once another process can take the
    // directory.
    HeldLock().reset();
}

}  // namespace engine
