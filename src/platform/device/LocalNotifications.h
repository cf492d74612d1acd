#pragma once
// The device's local-notification facility: channels, notifications scheduled for a local
// time, and those already shown. A facility opened on a file keeps everything in it, written
// through on every change, so pending reminders outlive the process. The game's loop shows
// due notifications (ReminderDisplay); `farmrace --list-reminders` lists them.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/device/LocalClock.h"

namespace engine {

enum class NotificationImportance : std::int32_t { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility : std::int32_t { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;         // shown to the user
    std::string description;  // shown to the user
    NotificationImportance importance = NotificationImportance::Default;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;

    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::optional<std::string> title;
    std::optional<std::string> text;
    LocalTime fireTime{};
    std::string smallIcon;  // empty: the facility's default icon
    std::string largeIcon;  // empty: none
    // Shown again this long after each showing; none: shown once.
    std::optional<std::chrono::seconds> repeatInterval;

    bool operator==(const Notification&) const = default;
};

struct PostedNotification {
    std::int32_t id = 0;
    std::string channelId;
    Notification notification;

    bool operator==(const PostedNotification&) const = default;
};

// Sending to a channel that is not registered.
class NotificationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalNotifications {
public:
    // A facility in memory only: what the game uses when no data directory is set.
    LocalNotifications() = default;
    // A facility kept in file; a damaged file is moved aside with one message, and a file with
    // some records that cannot be used (bad ids, out-of-range numbers) keeps the others, with
    // one message and a copy of the original kept aside. Opened only to look (readOnly), it
    // never writes and leaves a damaged file where it is.
    explicit LocalNotifications(std::filesystem::path file, bool readOnly = false);

    // --- what an app may call
    std::vector<NotificationChannel> GetNotificationChannels() const { return channels_; }
    // Registers the channel, or replaces the one with the same id.
    void RegisterNotificationChannel(const NotificationChannel& channel);
    // Schedules the notification on a registered channel; returns its id.
    std::int32_t SendNotification(const Notification& notification, std::string_view channelId);
    void CancelAllScheduledNotifications();
    void CancelAllDisplayedNotifications();

    // --- the facility's side
    // Not yet shown, in fire-time order.
    std::vector<PostedNotification> Scheduled() const;
    const std::vector<PostedNotification>& Displayed() const { return displayed_; }
    // Shows every scheduled notification due at `now`: it moves to the displayed ones, and a
    // repeating one is also scheduled again. Returns those shown.
    std::vector<PostedNotification> ShowDue(LocalTime now);

    // While one lives, changes are written once, when the outermost one ends: a request made
    // of several changes costs one write of the file, not one per change.
    class Batch {
    public:
        explicit Batch(LocalNotifications& facility) : facility_(facility) { ++facility_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LocalNotifications& facility_;
    };

    // The process-wide facility; an empty one in memory until one is installed.
    static LocalNotifications& Current();
    static void SetCurrent(std::unique_ptr<LocalNotifications> facility);

private:
    void Load();
    void Save();
    // The id after `after` that no notification holds, wrapping round past the largest.
    std::int32_t NextFreeId(std::int32_t after) const;

    std::filesystem::path file_;
    std::vector<NotificationChannel> channels_;
    std::vector<PostedNotification> scheduled_;
    std::vector<PostedNotification> displayed_;
    std::int32_t nextId_ = 1;
    bool readOnly_ = false;  // opened only to look, or the damaged file could not be moved aside
    bool saveFailed_ = false;
    int batchDepth_ = 0;
    bool saveDeferred_ = false;
};

}  // namespace engine
