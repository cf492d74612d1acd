#include <gtest/gtest.h>

#include <chrono>

#include "TempDir.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/ReminderList.h"

using engine::LocalClock;
using engine::LocalNotifications;
using engine::LocalTime;
using engine::Notification;
using engine::NotificationChannel;
using testing_services::ReadFile;
using testing_services::TempDir;
using testing_services::WriteFile;
using namespace std::chrono;

namespace {

// A local time carries no time zone, so adding days(1) is exactly 24 hours and keeps the clock
// reading at 09:00:00, whatever zone the machine is in.
const LocalTime kNow = local_days{2024y / October / 26} + 9h;

NotificationChannel Channel(std::string id) {
    NotificationChannel c;
    c.id = std::move(id);
    c.name = "Name";
    c.description = "Description";
    // A list is filled in as well, so the comparison after reopening also covers the vibration
    // pattern.
    c.vibrationPattern = {0, 20};
    return c;
}

Notification Reminder(std::optional<std::string> title, LocalTime when) {
    Notification n;
    n.title = std::move(title);
    n.text = "Come back";
    n.fireTime = when;
    return n;
}

TEST(LocalNotifications, EverythingOutlivesTheProcess) {
    TempDir dir;
    const auto file = dir / "reminders.json";
    std::vector<engine::PostedNotification> scheduled, displayed;
    std::vector<NotificationChannel> channels;
    {
        LocalNotifications facility(file);
        facility.RegisterNotificationChannel(Channel("a"));
        facility.SendNotification(Reminder("Today", kNow), "a");
        // Sent without a title, so the comparison after reopening also covers the absent value.
        facility.SendNotification(Reminder(std::nullopt, kNow + days(3)), "a");
        Notification daily = Reminder("Daily", kNow + days(1));
        daily.repeatInterval = days(1);
        daily.smallIcon = "icon_small";
        facility.SendNotification(daily, "a");
        // Only "Today" is due at kNow: it moves to the displayed list, which leaves two scheduled.
        facility.ShowDue(kNow);
        scheduled = facility.Scheduled();
        displayed = facility.Displayed();
        channels = facility.GetNotificationChannels();
    }
    // The first object is gone by now, so everything this one knows comes from the file.
    LocalNotifications reopened(file);
    EXPECT_EQ(reopened.GetNotificationChannels(), channels);
    EXPECT_EQ(reopened.Scheduled(), scheduled);
    EXPECT_EQ(reopened.Displayed(), displayed);
    // The sizes are checked too, because two empty lists would also compare equal.
    EXPECT_EQ(reopened.Scheduled().size(), 2u);
    EXPECT_EQ(reopened.Displayed().size(), 1u);
    // The three earlier sends used up the ids before 4. The shown one is no longer scheduled, yet
    // its id must not be given out again.
    const auto id = reopened.SendNotification(Reminder("New", kNow), "a");
    EXPECT_EQ(id, 4) << "ids go on from where the last run stopped";
}

TEST(LocalNotifications, DueOnesAreShownAndRepeatingOnesComeBack) {
    LocalNotifications facility;
    facility.RegisterNotificationChannel(Channel("a"));
    Notification daily = Reminder("Daily", kNow);
    daily.repeatInterval = days(1);
    facility.SendNotification(daily, "a");
    facility.SendNotification(Reminder("Later", kNow + 1h), "a");

    // One second before the fire time nothing is due.
    EXPECT_TRUE(facility.ShowDue(kNow - 1s).empty());
    // Both fire times have passed. The one-time reminder leaves the scheduled list, while the
    // daily one stays with its fire time moved on by a day.
    auto shown = facility.ShowDue(kNow + 2h);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].notification.title, "Daily");
    EXPECT_EQ(shown[1].notification.title, "Later");
    ASSERT_EQ(facility.Scheduled().size(), 1u);
    EXPECT_EQ(facility.Scheduled()[0].notification.fireTime, kNow + days(1));

    // Three days missed: shown once, next time still ahead.
    shown = facility.ShowDue(kNow + days(4) + 1h);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(facility.Scheduled()[0].notification.fireTime, kNow + days(5));
    // Two from the first showing and one from the second.
    EXPECT_EQ(facility.Displayed().size(), 3u);

    facility.CancelAllDisplayedNotifications();
    EXPECT_TRUE(facility.Displayed().empty());
    EXPECT_EQ(facility.Scheduled().size(), 1u) << "cancelling the shown ones leaves the scheduled ones";
    facility.CancelAllScheduledNotifications();
    EXPECT_TRUE(facility.Scheduled().empty());
}

// A request of several changes writes the file once, when the outermost batch ends, with all
// of them; a change that fails inside loses none of those before it.
TEST(LocalNotifications, ABatchWritesItsChangesOnceAtItsEnd) {
    TempDir dir;
    const auto file = dir / "reminders.json";
    LocalNotifications facility(file);
    facility.RegisterNotificationChannel(Channel("a"));
    const std::string before = ReadFile(file);
    {
        // The batches need names: an unnamed temporary would end at the semicolon, and the sends
        // after it would be outside the batch.
        const LocalNotifications::Batch outer(facility);
        facility.SendNotification(Reminder("One", kNow + days(1)), "a");
        {
            const LocalNotifications::Batch inner(facility);
            facility.SendNotification(Reminder("Two", kNow + days(3)), "a");
        }
        EXPECT_EQ(ReadFile(file), before) << "nothing written before the outermost batch ends";
        // The exception is caught inside the outer batch, which carries on; "Lost" is not added,
        // so two reminders remain at the end.
        EXPECT_THROW(facility.SendNotification(Reminder("Lost", kNow), "nowhere"), engine::NotificationError);
    }
    // The outer batch has ended here, so a fresh object must find both reminders in the file.
    EXPECT_EQ(LocalNotifications(file).Scheduled(), facility.Scheduled());
    EXPECT_EQ(facility.Scheduled().size(), 2u);
}

TEST(LocalNotifications, SendingToAnUnknownChannelFails) {
    LocalNotifications facility;
    facility.RegisterNotificationChannel(Channel("a"));
    EXPECT_THROW(facility.SendNotification(Reminder("x", kNow), "b"), engine::NotificationError);
    // The failed send must leave nothing half scheduled.
    EXPECT_TRUE(facility.Scheduled().empty());
}

TEST(LocalNotifications, ADamagedFileIsMovedAsideUnlessOnlyLookedAt) {
    TempDir dir;
    const auto file = dir / "reminders.json";
    // The text breaks off after the scheduled list, so it is not complete JSON.
    const std::string damage = R"({"nextId": 2, "channels": [], "scheduled": [{"id": 1, "fireTime": "tomorrow"}],)";
    WriteFile(file, damage);

    testing::internal::CaptureStderr();
    // The same file is opened twice in this test, which works only because this read-only object
    // doesn't move it.
    const LocalNotifications look(file, /*readOnly=*/true);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
    EXPECT_TRUE(look.Scheduled().empty());
    EXPECT_EQ(ReadFile(file), damage) << "looking leaves the file where it is";

    testing::internal::CaptureStderr();
    LocalNotifications facility(file);
    // Ends the capture and drops the message; the copy is what matters here.
    testing::internal::GetCapturedStderr();
    const auto copies = dir.Named("reminders.json.damaged-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(dir / copies[0]), damage);
    // With the damaged file moved away, this change writes a new file under the original name,
    // which the next line reads back.
    facility.RegisterNotificationChannel(Channel("a"));
    EXPECT_EQ(LocalNotifications(file).GetNotificationChannels().size(), 1u);
}

TEST(ReminderList, ListsPendingInFireOrderThenShown) {
    LocalNotifications facility;
    EXPECT_EQ(engine::ListReminders(facility, kNow), "No reminders are pending.\n");

    facility.RegisterNotificationChannel(Channel("farmchannel"));
    // Sent in the opposite order to the fire times, so the listing has to sort them.
    facility.SendNotification(Reminder("Second", kNow + days(3)), "farmchannel");
    facility.SendNotification(Reminder("First", kNow + days(1)), "farmchannel");
    facility.SendNotification(Reminder("Shown", kNow - 1h), "farmchannel");
    facility.ShowDue(kNow);
    // Listed as of kNow + 2 days: "First" was set for day 1 and ShowDue has not run since, so it
    // is still pending but marked due. "Second", on day 3, is not.
    EXPECT_EQ(engine::ListReminders(facility, kNow + days(2)),
              "2 reminders are pending:\n"
              "  2024-10-27 09:00:00 (due)  First | Come back  (channel \"farmchannel\")\n"
              "  2024-10-29 09:00:00  Second | Come back  (channel \"farmchannel\")\n"
              "1 shown:\n"
              "  2024-10-26 08:00:00  Shown | Come back  (channel \"farmchannel\")\n");
}

TEST(LocalClock, FormatsAndParsesLocalTimes) {
    EXPECT_EQ(LocalClock::Format(kNow + 5min + 7s), "2024-10-26 09:05:07");
    EXPECT_EQ(LocalClock::Parse("2024-10-26 09:05:07"), kNow + 5min + 7s);
    EXPECT_EQ(LocalClock::Parse("1969-12-31 23:59:59"), LocalTime(local_days{1970y / January / 1} - 1s));
    // A year past four digits would wrap in the calendar (67560 is 2024 modulo 65536).
    for (const char* bad : {"", "2024-10-26", "2024-02-30 10:00:00", "2024-10-26 24:00:00", "2024-10-26 09:05:07 x",
                            "67560-10-26 09:05:07", "0-01-01 00:00:00", "-5-01-01 00:00:00"}) {
        EXPECT_FALSE(LocalClock::Parse(bad)) << bad;
    }
    LocalClock::Freeze(kNow);
    LocalClock::Advance(days(2));
    EXPECT_EQ(LocalClock::Now(), kNow + days(2));
    LocalClock::UseSystem();
    EXPECT_NE(LocalClock::Now(), kNow + days(2));
}

}  // namespace
