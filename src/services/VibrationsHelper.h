#pragma once
// Vibrations of the phone, through the Java bridge to the activity's vibrator service. Only the
// timed vibration obeys the vibration setting; the bridge is set up at the first use of its
// handles, so a timed vibration while vibration is off never touches it.

#include <cstdint>
#include <vector>

class VibrationsHelper {
public:
    VibrationsHelper() = delete;

    // "vibrate" with one Java long, if SoundService says vibration is on.
    static void Vibrate(std::int64_t milliseconds);
    // "vibrate" with the pattern (off, on, off, ... in ms) and the index to repeat from (-1:
    // none), whatever the setting.
    static void Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    // "cancel", whatever the setting.
    static void Cancel();
    // True on Android; sets up the handles if not yet done.
    static bool HasVibrator();
    static bool isAndroid();
};
