// The reminder file as anything at all: loading never crashes, the list escapes what reaches the
// terminal, and the next id is never one in use.
#include <cstdint>
#include <cstdlib>

#include "FuzzDir.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/ReminderList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::EmptyScratch();
    const auto file = fuzzing::ScratchDir() / "reminders.json";
    fuzzing::Write(file, data, size);
    engine::LocalNotifications facility(file);
    const std::string list = engine::ListReminders(facility, engine::LocalTime(std::chrono::seconds(1700000000)));
    for (const char c : list) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) std::abort();
    }
    facility.RegisterNotificationChannel({.id = "fuzz"});
    const std::int32_t id = facility.SendNotification({}, "fuzz");
    int same = 0;
    for (const auto& p : facility.Scheduled()) same += p.id == id;
    for (const auto& p : facility.Displayed()) same += p.id == id;
    if (same != 1) std::abort();
    facility.ShowDue(engine::LocalTime(std::chrono::seconds(1700000000)));
    return 0;
}
