/*
 * Turns a reminder request into dated local notifications on one channel derived from the product
 * name. A request runs as one batch: the channel is ensured, old notifications are cancelled if
 * asked, and each day count of the chosen series becomes one notification. Cancelling has to come
 * before scheduling, or it would remove the new series as well. The public steps ensure the
 * channel themselves, so each can also be called alone.
 */
#include "services/notification/NotificationService.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "platform/device/ProductName.h"

namespace Tamwick::Notification {

namespace {

using Models::NotificationStrategyTypes;

constexpr int kShortDays[] = {1, 3, 7};
constexpr int kLongDays[] = {3, 7, 30};
constexpr int kMixedDays[] = {1, 3, 7, 14, 30};

// The spans view arrays that live as long as the program, so they stay valid after the return. A
// number outside the enum's values falls past the switch to an empty span, and the caller's loop
// then runs zero times.
std::span<const int> ReminderDays(NotificationStrategyTypes type) {
    switch (type) {
        case NotificationStrategyTypes::SHORT: return kShortDays;
        case NotificationStrategyTypes::LONG: return kLongDays;
        case NotificationStrategyTypes::MIXED: return kMixedDays;
    }
    return {};
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

engine::NotificationChannel NotificationService::GetAndroidChannel() {
    const std::string& product = engine::ProductName();
    engine::NotificationChannel channel;
    // This id ties the steps together: EnsureChannel looks for it and CreateNotification sends on
    // it. A product "Farm" gives the id "farmchannel" and the name "FarmChannel".
    channel.id = Lower(product) + "channel";
    channel.name = product + "Channel";
    channel.description = product + " notifications";
    channel.importance = engine::NotificationImportance::Default;
    channel.lockScreenVisibility = engine::LockScreenVisibility::Private;
    channel.canBypassDoNotDisturb = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern.clear();
    return channel;
}

void NotificationService::EnsureChannel() {
    const engine::NotificationChannel channel = GetAndroidChannel();
    engine::LocalNotifications& facility = engine::LocalNotifications::Current();
    const auto registered = facility.GetNotificationChannels();
    // Only the id is compared, so other settings edited in GetAndroidChannel do not reach a
    // channel already registered under the same id.
    const bool known = std::any_of(registered.begin(), registered.end(), [&](const auto& c) { return c.id == channel.id; });
    if (!known) facility.RegisterNotificationChannel(channel);
}

void NotificationService::CreateFromStrategy(const Models::NotificationStrategy& notificationStrategy) {
    // The channel, the cancelling and every reminder reach the file in one write.
    const engine::LocalNotifications::Batch batch(engine::LocalNotifications::Current());
    EnsureChannel();
    if (notificationStrategy.CancelExisting) CancelAll();
    for (const int days : ReminderDays(notificationStrategy.Type)) {
        // Each count starts from now, not from the reminder before: in the MIXED series the 14-day
        // one comes about 7 days after the 7-day one.
        const engine::LocalTime when = engine::LocalClock::Now() + std::chrono::days(days);
        CreateNotification(notificationStrategy.Title, notificationStrategy.Text, when);
    }
}

void NotificationService::CreateNotification(const std::optional<std::string>& title, const std::optional<std::string>& text,
                                             engine::LocalTime sendTime) {
    EnsureChannel();
    engine::Notification notification;
    notification.title = title;
    notification.text = text;
    notification.fireTime = sendTime;
    engine::LocalNotifications::Current().SendNotification(notification, GetAndroidChannel().id);
}

void NotificationService::CancelAll() {
    EnsureChannel();
    engine::LocalNotifications& facility = engine::LocalNotifications::Current();
    facility.CancelAllScheduledNotifications();
    facility.CancelAllDisplayedNotifications();
}

}  // namespace Tamwick::Notification
