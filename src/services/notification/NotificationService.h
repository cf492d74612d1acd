#pragma once
// Schedules the app's local reminder notifications on its own channel. It keeps no state: the
// pending and shown notifications live in the device's facility and outlast the game.

#include <optional>
#include <string>

#include "platform/device/LocalClock.h"
#include "platform/device/LocalNotifications.h"
#include "services/notification/models/NotificationStrategy.h"

namespace Tamwick::Notification {

class NotificationService {
public:
    NotificationService() = delete;

    // Cancels everything first if the request says so, then schedules its series counted from
    // now on the local clock (each day 24 hours). A kind outside the three schedules nothing.
    static void CreateFromStrategy(const Models::NotificationStrategy& notificationStrategy);
    // One notification due at sendTime (local time) on the app's channel.
    static void CreateNotification(const std::optional<std::string>& title, const std::optional<std::string>& text,
                                   engine::LocalTime sendTime);
    // Removes the app's scheduled notifications, then its displayed ones.
    static void CancelAll();
    // The app's channel, named after the product: "<product in lower case>channel".
    static engine::NotificationChannel GetAndroidChannel();

private:
    // Registers the channel unless one with its id exists (which is then left as it is).
    static void EnsureChannel();
};

}  // namespace Tamwick::Notification
