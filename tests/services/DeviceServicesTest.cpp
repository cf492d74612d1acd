/*
 * Exercises the analytics log, the choice of data directory, and the opening and closing of the
 * device services as a set. Most checks go through the disk: one object writes, then the file is
 * read back as JSON lines or through a second object on the same path. The clock and the
 * environment belong to the whole process, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "TempDir.h"
#include "platform/device/Analytics.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/LocalClock.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PreferenceStore.h"
#include "services/storage/PreferenceService.h"

using engine::Analytics;
using engine::LocalClock;
using testing_services::ReadFile;
using testing_services::TempDir;
using namespace std::chrono;

namespace {

// A line that isn't valid JSON makes parse throw and fails the calling test, so the size counts
// whole JSON lines. The newline that ends the last line adds no empty element.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(Analytics, EachReportAppendsOneJsonLine) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    // Frozen so that the "time" fields can be compared exactly.
    LocalClock::Freeze(local_days{2024y / June / 2} + 8h);
    // This temporary is destroyed at the end of the statement and so stands for an earlier run;
    // the object below must append to its file.
    Analytics(file).ReportGameStarted("1");
    {
        Analytics analytics(file);  // a later run adds to the file
        analytics.ReportGameFinished(true, 1, "1");
        analytics.ReportGameFinished(false, 0, "2");
        // Reports() holds what this object reported, hence 2 while the file has 3 lines.
        EXPECT_EQ(analytics.Reports().size(), 2u);
    }
    // Comes before the ASSERT, which leaves the test on failure and would let the frozen clock
    // leak into later tests.
    LocalClock::UseSystem();
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"event", "game_started"}, {"level", "1"}, {"time", "2024-06-02 08:00:00"}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"event", "game_finished"}, {"completed", true}, {"score", 1}, {"level", "1"},
                                        {"time", "2024-06-02 08:00:00"}}));
    EXPECT_EQ(lines[2]["completed"], false);
    EXPECT_EQ(lines[2]["level"], "2");
}

TEST(Analytics, AFileThatCannotBeWrittenGivesOneMessage) {
    TempDir dir;
    Analytics analytics(dir / "missing" / "analytics.jsonl");
    testing::internal::CaptureStderr();
    analytics.ReportGameStarted("1");
    analytics.ReportGameStarted("2");
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(analytics.Reports().size(), 2u);
}

// Sets or clears environment variables for one test and puts them back afterwards.
class Environment {
public:
    void Set(const char* name, const char* value) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the pointer from getenv may no longer be valid after
            // setenv or unsetenv.
            saved_.emplace_back(name, std::string(old));
        } else {
            saved_.emplace_back(name, std::nullopt);
        }
        // Null removes the variable, while "" sets it to an empty value; the cases below need
        // both.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() {
        // Undone newest first, so the oldest value wins when a name was set twice: with "1" at the
        // start, Set "2" then Set "3" saves "1" and "2", and the way back puts "2", then "1".
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataDirectory, DefaultFollowsTheXdgRules) {
    const struct {
        const char* xdg;
        const char* home;
        std::optional<std::string> dir;
    } cases[] = {
        {"/x/data", "/home/ann", "/x/data/farmrace"},
        {nullptr, "/home/ann", "/home/ann/.local/share/farmrace"},
        {"", "/home/ann", "/home/ann/.local/share/farmrace"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/farmrace"},
        {nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so one case's variables are restored before the next begins.
        Environment env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        const auto dir = engine::DefaultDataDirectory();
        EXPECT_EQ(dir ? std::optional<std::string>(dir->string()) : std::nullopt, c.dir)
            << (c.xdg ? c.xdg : "(no XDG)") << " " << (c.home ? c.home : "(no HOME)");
    }
}

TEST(DeviceServices, OpenPutsEveryServiceInTheDataDirectory) {
    TempDir temp;
    const auto dir = temp / "nested" / "farmrace";
    ASSERT_EQ(engine::OpenDeviceServices(dir), engine::DeviceServicesOpen::Opened);
    Tamwick::Storage::PreferenceService::Set<int>("CurrentLevel", 4);
    engine::Analytics::Current().ReportGameStarted("4");
    engine::NotificationChannel channel;
    channel.id = "c";
    engine::LocalNotifications::Current().RegisterNotificationChannel(channel);
    // Closed first, so the checks below read what reached the files and not the live services.
    engine::CloseDeviceServices();

    EXPECT_EQ(engine::PreferenceStore(dir / engine::kPreferencesFile).GetInt("CurrentLevel", 1), 4);
    EXPECT_EQ(Lines(dir / engine::kAnalyticsFile).size(), 1u);
    EXPECT_EQ(engine::LocalNotifications(dir / engine::kRemindersFile).GetNotificationChannels().size(), 1u);
    EXPECT_EQ(engine::PreferenceStore::Current().File(), "") << "closed: back in memory";

    // A data directory that cannot be made (a file is in the way) leaves the game in memory.
    testing_services::WriteFile(temp / "blocked", "");
    // "blocked" is a plain file, so no directory can be created beneath it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::OpenDeviceServices(temp / "blocked" / "farmrace"), engine::DeviceServicesOpen::InMemory);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("data directory"), std::string::npos);
    EXPECT_EQ(engine::PreferenceStore::Current().File(), "");
}

}  // namespace
