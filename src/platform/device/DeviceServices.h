#pragma once
// Puts the device stand-ins on files in one data directory:
//   preferences.json   the preference store (PreferenceStore)
//   reminders.json     channels, scheduled and shown notifications (LocalNotifications)
//   analytics.jsonl    one JSON line per analytics report (Analytics)
//   farmrace.lock      held while a process uses the directory
// Until this runs, every service lives in memory only.
//
// One process at a time: a second one on the same directory would rewrite the player's files
// from its own stale copy (levels went down). A player who starts the game twice expects the
// progress of the first one to count, so the second is refused with a clear message rather
// than merged into it.

#include <filesystem>

namespace engine {

inline constexpr const char* kPreferencesFile = "preferences.json";
inline constexpr const char* kRemindersFile = "reminders.json";
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";
inline constexpr const char* kLockFile = "farmrace.lock";

enum class DeviceServicesOpen {
    Opened,    // the file-backed services are the current ones
    InMemory,  // the directory cannot be made: the services stay in memory
    InUse,     // another process holds the directory: the services stay in memory
};

// Creates dir when missing, locks it and installs the file-backed services as the current
// ones. Anything but Opened comes with one message on stderr; so does a directory that cannot
// be locked (no locks on its file system), which is opened all the same.
DeviceServicesOpen OpenDeviceServices(const std::filesystem::path& dir);

// Back to the in-memory services, and the directory unlocked (tests, and the end of a run).
void CloseDeviceServices();

}  // namespace engine
