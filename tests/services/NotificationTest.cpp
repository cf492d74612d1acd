/*
 * Checks how a reminder request becomes scheduled notifications. NotificationService is called
 * through static functions that work on the current facility and the clock, so the fixture
 * installs an empty in-memory facility and freezes the time before each test. A request clears the
 * earlier reminders if asked to, makes sure the channel exists and schedules one notification for
 * each day offset of its kind. The tests then read the outcome from the facility.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/device/LocalClock.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/ProductName.h"
#include "services/notification/NotificationService.h"

using engine::LocalClock;
using engine::LocalNotifications;
using engine::LocalTime;
using Tamwick::Notification::NotificationService;
using Tamwick::Notification::Models::NotificationStrategy;
using Tamwick::Notification::Models::NotificationStrategyTypes;
using namespace std::chrono;

namespace {

// The uneven minutes and seconds would expose a fire time rounded to the hour or day.
const LocalTime kNow = local_days{2024y / March / 29} + 18h + 30min + 5s;

NotificationStrategy Request(NotificationStrategyTypes type, bool cancelExisting = true) {
    NotificationStrategy s;
    s.Type = type;
    s.CancelExisting = cancelExisting;
    s.Title = "The race will start soon !";
    s.Text = "Come on, a player is missing for the race";
    return s;
}

class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        LocalNotifications::SetCurrent(std::make_unique<LocalNotifications>());
        LocalClock::Freeze(kNow);
    }
    // Runs even when an ASSERT ends the test early, so neither the frozen time nor the facility
    // reaches the next test.
    void TearDown() override {
        LocalClock::UseSystem();
        LocalNotifications::SetCurrent(nullptr);
    }
    // Looked up on every call, because several tests replace the facility midway and a stored
    // reference would still mean the old one.
    LocalNotifications& Facility() { return LocalNotifications::Current(); }

    // Days from the request to each pending reminder.
    std::vector<int> PendingDays(LocalTime from = kNow) {
        std::vector<int> days;
        for (const auto& p : Facility().Scheduled()) {
            const auto after = p.notification.fireTime - from;
            // 72 hours after the request gives 72 / 24 = 3. The division would also turn 73 hours
            // into 3, so the next line requires the remainder to be zero.
            days.push_back(static_cast<int>(duration_cast<hours>(after).count() / 24));
            EXPECT_EQ(after % 24h, 0s) << "whole days of 24 hours";
        }
        return days;
    }
};

TEST_F(Reminders, EachKindSchedulesItsDaysWithTheRequestsTexts) {
    // The last row casts a number that is none of the named kinds and expects no reminders from
    // it.
    const struct {
        NotificationStrategyTypes type;
        std::vector<int> days;
    } kinds[] = {
        {NotificationStrategyTypes::SHORT, {1, 3, 7}},
        {NotificationStrategyTypes::LONG, {3, 7, 30}},
        {NotificationStrategyTypes::MIXED, {1, 3, 7, 14, 30}},
        {static_cast<NotificationStrategyTypes>(3), {}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.type));
        // A new facility for each kind, so reminders and channels from the previous row can't be
        // counted here.
        LocalNotifications::SetCurrent(std::make_unique<LocalNotifications>());
        NotificationService::CreateFromStrategy(Request(k.type));
        EXPECT_EQ(PendingDays(), k.days);
        for (const auto& p : Facility().Scheduled()) {
            EXPECT_EQ(p.notification.title, "The race will start soon !");
            EXPECT_EQ(p.notification.text, "Come on, a player is missing for the race");
            EXPECT_EQ(p.channelId, NotificationService::GetAndroidChannel().id);
            EXPECT_TRUE(p.notification.smallIcon.empty() && p.notification.largeIcon.empty());
            EXPECT_FALSE(p.notification.repeatInterval);
        }
        EXPECT_EQ(Facility().GetNotificationChannels().size(), 1u) << "the channel is registered for every kind";
    }
}

TEST_F(Reminders, CancelExistingReplacesTheSeriesOrAddsToIt) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        LocalNotifications::SetCurrent(std::make_unique<LocalNotifications>());
        NotificationService::CreateFromStrategy(Request(NotificationStrategyTypes::MIXED));
        // The second request comes an hour later, so its series has different fire times from the
        // first. With cancelling, 5 reminders remain; without it, 5 + 5 = 10.
        LocalClock::Advance(1h);
        NotificationService::CreateFromStrategy(Request(NotificationStrategyTypes::MIXED, cancel));
        EXPECT_EQ(Facility().Scheduled().size(), cancel ? 5u : 10u);
        // Undoes the hour so that the second pass starts from the same moment.
        LocalClock::Freeze(kNow);
    }
}

TEST_F(Reminders, AShownReminderGoesWithTheNextRequest) {
    NotificationService::CreateFromStrategy(Request(NotificationStrategyTypes::MIXED));
    // After one day only the first of the five offsets is due, which gives one shown reminder and
    // four pending.
    LocalClock::Advance(days(1));
    ASSERT_EQ(Facility().ShowDue(LocalClock::Now()).size(), 1u);
    ASSERT_EQ(Facility().Displayed().size(), 1u);

    NotificationService::CreateFromStrategy(Request(NotificationStrategyTypes::MIXED));
    EXPECT_TRUE(Facility().Displayed().empty());
    // Measured from the second request. If the old series had survived, or the days had been
    // counted from the first request, the list would differ.
    EXPECT_EQ(PendingDays(kNow + days(1)), (std::vector<int>{1, 3, 7, 14, 30})) << "counted from the new request";

    // CancelExisting is on by default in Request, so the five pending reminders must go even
    // though this kind adds none.
    NotificationService::CreateFromStrategy(Request(static_cast<NotificationStrategyTypes>(3)));
    EXPECT_TRUE(Facility().Scheduled().empty()) << "an unknown kind still cancels, then schedules nothing";
}

TEST_F(Reminders, TheChannelIsRegisteredOnlyWhenItsIdIsMissing) {
    NotificationService::CreateFromStrategy(Request(NotificationStrategyTypes::SHORT));
    NotificationService::CancelAll();
    // A second way into the service, without a strategy; it too must leave exactly one channel.
    NotificationService::CreateNotification("t", std::nullopt, kNow + 1h);
    ASSERT_EQ(Facility().GetNotificationChannels().size(), 1u);
    EXPECT_EQ(Facility().GetNotificationChannels()[0], NotificationService::GetAndroidChannel());

    // A channel already there under the same id stays as it is, even if it differs.
    LocalNotifications::SetCurrent(std::make_unique<LocalNotifications>());
    // Differs from the service's own channel in two fields, so registering over it would show in
    // the final comparison.
    engine::NotificationChannel old = NotificationService::GetAndroidChannel();
    old.name = "Old name";
    old.enableLights = true;
    Facility().RegisterNotificationChannel(old);
    NotificationService::CreateFromStrategy(Request(NotificationStrategyTypes::SHORT));
    ASSERT_EQ(Facility().GetNotificationChannels().size(), 1u);
    EXPECT_EQ(Facility().GetNotificationChannels()[0], old);
}

TEST_F(Reminders, TheChannelIsNamedAfterTheProductAndStaysQuiet) {
    const std::string& product = engine::ProductName();
    ASSERT_FALSE(product.empty());
    std::string lower = product;
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });

    const engine::NotificationChannel c = NotificationService::GetAndroidChannel();
    // Only the id uses the lower-case name; the visible name and the description keep the
    // product's own case.
    EXPECT_EQ(c.id, lower + "channel");
    EXPECT_EQ(c.name, product + "Channel");
    EXPECT_EQ(c.description, product + " notifications");
    // Compared as plain numbers, so a change to the enum's numbering would fail here as well.
    EXPECT_EQ(static_cast<int>(c.importance), 3);
    EXPECT_EQ(static_cast<int>(c.lockScreenVisibility), 0);
    EXPECT_FALSE(c.canBypassDoNotDisturb || c.canShowBadge || c.enableLights || c.enableVibration);
    EXPECT_TRUE(c.vibrationPattern.empty());
}

}  // namespace
