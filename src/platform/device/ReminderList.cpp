#include "platform/device/ReminderList.h"

#include "platform/device/Utf8.h"

namespace engine {

namespace {

void Line(std::string& out, const PostedNotification& p, const char* note) {
    const Notification& n = p.notification;
    // The file's texts reach a terminal: control characters and escape sequences are escaped.
    out += "  " + LocalClock::Format(n.fireTime) + note + "  " + utf8::Printable(n.title.value_or("")) + " | " +
           utf8::Printable(n.text.value_or("")) + "  (channel \"" + utf8::Printable(p.channelId) + "\")\n";
}

}  // namespace

std::string ListReminders(const LocalNotifications& facility, LocalTime now) {
    const auto scheduled = facility.Scheduled();
    std::string out;
    if (scheduled.empty()) {
        out += "No reminders are pending.\n";
    } else {
        out += std::to_string(scheduled.size()) + (scheduled.size() == 1 ? " reminder is" : " reminders are") + " pending:\n";
        // A reminder whose time has passed while the game was not running shows at its next start.
        for (const auto& p : scheduled) Line(out, p, p.notification.fireTime <= now ? " (due)" : "");
    }
    if (!facility.Displayed().empty()) {
        out += std::to_string(facility.Displayed().size()) + " shown:\n";
        for (const auto& p : facility.Displayed()) Line(out, p, "");
    }
    return out;
}

}  // namespace engine
