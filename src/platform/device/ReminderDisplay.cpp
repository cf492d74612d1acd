/*
 * Polls the current notification facility at the end of a frame and prints what fell due, with a
 * missing title or text left empty.
 */
#include "platform/device/ReminderDisplay.h"

#include <cstdio>

#include "platform/device/LocalNotifications.h"

namespace engine {

void ReminderDisplay::EndOfFrame() {
    for (const PostedNotification& p : LocalNotifications::Current().ShowDue(LocalClock::Now())) {
        std::printf("farmrace: reminder: %s: %s\n", p.notification.title.value_or("").c_str(),
                    p.notification.text.value_or("").c_str());
    }
}

}  // namespace engine
