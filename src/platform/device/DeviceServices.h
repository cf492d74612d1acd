#pragma once
// Puts the device stand-ins on files in one data directory:
//   preferences.json   the preference store (PreferenceStore)
//   reminders.json     channels, scheduled and shown notifications (LocalNotifications)
//   analytics.jsonl    one JSON line per analytics report (Analytics)
// Until this runs, every service lives in memory only.

#include <filesystem>

namespace engine {

inline constexpr const char* kPreferencesFile = "preferences.json";
inline constexpr const char* kRemindersFile = "reminders.json";
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";

// Creates dir when missing and installs the file-backed services as the current ones. False,
// with one message, when the directory cannot be made; the services then stay in memory.
bool OpenDeviceServices(const std::filesystem::path& dir);

// Back to the in-memory services (tests, and the end of a run).
void CloseDeviceServices();

}  // namespace engine
