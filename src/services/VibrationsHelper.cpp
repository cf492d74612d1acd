#include "services/VibrationsHelper.h"

#include "platform/device/JavaBridge.h"
#include "services/sound/SoundService.h"

namespace {

// The three handles, in the order they are taken, kept for the life of the process.
struct Handles {
    engine::JavaClass playerClass{engine::JavaBridge::kPlayerClass};
    engine::JavaObject currentActivity = playerClass.GetStaticObject("currentActivity");
    engine::JavaObject vibrator = currentActivity.CallObject("getSystemService", {std::string("vibrator")});
};

// Set up on first use; a failure propagates and the next use tries again.
const Handles& Bridge() {
    static const Handles handles;
    return handles;
}

}  // namespace

void VibrationsHelper::Vibrate(std::int64_t milliseconds) {
    if (!Tamwick::Sound::SoundService::GetStateVibrate()) return;
    Bridge().vibrator.Call("vibrate", {milliseconds});
}

void VibrationsHelper::Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    Bridge().vibrator.Call("vibrate", {pattern, repeat});
}

void VibrationsHelper::Cancel() { Bridge().vibrator.Call("cancel"); }

bool VibrationsHelper::HasVibrator() {
    Bridge();
    return isAndroid();
}

bool VibrationsHelper::isAndroid() { return engine::JavaBridge::IsAndroid(); }
