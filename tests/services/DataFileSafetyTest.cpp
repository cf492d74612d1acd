// The player's files against damage and against a data folder prepared by someone else: the
// level survives any cut of the file, nothing repeated in it hides a value, and no link planted
// in the folder sends a write anywhere outside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>

#include "TempDir.h"
#include "platform/device/Analytics.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataFile.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PreferenceStore.h"

using engine::PreferenceStore;
using testing_services::ReadFile;
using testing_services::TempDir;
using testing_services::WriteFile;

namespace {

engine::NotificationChannel Channel() {
    engine::NotificationChannel c;
    c.id = "c";
    c.name = "Channel";
    return c;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A preference file as the game writes it, with its backup.
void WriteGameFiles(const std::filesystem::path& file) {
    PreferenceStore store(file);
    store.SetInt("CurrentLevel", 12);
    store.SetFloat("Volume", 0.25f);
    store.SetString("PlayerPseudo", "Ann");
    store.SetInt("SOUND_KEY", 1);
}

TEST(PreferenceGenerations, EveryCutOfTheFileKeepsTheLevel) {
    TempDir dir;
    const auto file = dir / "preferences.json";
    WriteGameFiles(file);
    const std::string whole = ReadFile(file);
    const std::string backup = ReadFile(engine::BackupOf(file));
    ASSERT_EQ(backup, whole);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        WriteFile(file, whole.substr(0, cut));
        WriteFile(engine::BackupOf(file), backup);
        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 12);
        EXPECT_EQ(store.GetString("PlayerPseudo"), "Ann");
        EXPECT_LE(Lines(message), 1) << message;
        // Only the last cut (the final newline) still parses; every other is written back whole.
        if (cut + 1 < whole.size()) {
            EXPECT_EQ(ReadFile(file), whole) << "the file is whole again at once";
        }
    }
    EXPECT_LE(dir.Named("preferences.json.damaged-").size(), engine::kMaxDamagedCopies);
}

TEST(PreferenceGenerations, AMissingOrDamagedFileFallsBackToTheBackupWithOneMessage) {
    const struct {
        const char* what;
        const char* file;  // nullptr: no file
        const char* message;
    } cases[] = {
        {"missing", nullptr, "missing"},
        {"garbage", "\x01\x02 not json", "damaged"},
        {"1e400 at the top", "1e400", "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "preferences.json";
        WriteGameFiles(file);
        std::filesystem::remove(file);
        if (c.file) WriteFile(file, c.file);
        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 12);
        EXPECT_EQ(Lines(message), 1) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find("last good copy"), std::string::npos) << message;
    }
}

TEST(PreferenceValues, RepeatsAndUnrepresentableNumbersHideNoValueGivenOnce) {
    const struct {
        const char* what;
        const char* contents;
        std::map<std::string, int> ints;  // expected values
        const char* message;              // named in the one message; nullptr: no message
    } cases[] = {
        {"a part given twice", R"({"int": {"CurrentLevel": 7}, "real": {}, "int": {"Other": 1}})",
         {{"CurrentLevel", 7}, {"Other", 1}}, nullptr},
        {"a key given twice: the last counts", R"({"int": {"CurrentLevel": 3, "CurrentLevel": 7}})",
         {{"CurrentLevel", 7}}, "more than once"},
        {"a key given twice in two parts", R"({"int": {"CurrentLevel": 7}, "int": {"CurrentLevel": 9}})",
         {{"CurrentLevel", 9}}, "more than once"},
        {"a bad repeat keeps the good value", R"({"int": {"CurrentLevel": 7, "CurrentLevel": "x"}})",
         {{"CurrentLevel", 7}}, "not a 32-bit"},
        {"1e400 is one bad value", R"({"int": {"CurrentLevel": 7, "Big": 1e400, "Low": -1E+999}, "text": {}})",
         {{"CurrentLevel", 7}}, "Big"},
        {"a whole real is a whole number", R"({"int": {"CurrentLevel": 5.0, "Sub": -2e0}})",
         {{"CurrentLevel", 5}, {"Sub", -2}}, nullptr},
        {"a real with a fraction is not", R"({"int": {"CurrentLevel": 7, "Half": 5.5}})", {{"CurrentLevel", 7}}, "Half"},
        {"a bad key with a bad text is one bad value", "{\"int\": {\"CurrentLevel\": 7}, \"text\": {\"K\xc0y\": \"x\xff\"}}",
         {{"CurrentLevel", 7}}, "K?y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "preferences.json";
        WriteFile(file, c.contents);
        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        const std::string message = testing::internal::GetCapturedStderr();
        for (const auto& [key, value] : c.ints) EXPECT_EQ(store.GetInt(key, -1), value) << key;
        if (c.message) {
            EXPECT_EQ(Lines(message), 1) << message;
            const auto at = message.find(c.message);
            EXPECT_NE(at, std::string::npos) << message;
            EXPECT_EQ(message.find(c.message, at + 1), std::string::npos) << "said once: " << message;
        } else {
            EXPECT_EQ(message, "");
        }
    }
}

TEST(DamagedCopies, AtMostAFewAreKeptAndNoneTwice) {
    TempDir dir;
    const auto file = dir / "preferences.json";
    for (int start = 0; start < 5; ++start) {
        WriteFile(file, R"({"int": {"CurrentLevel": 4, "Bad": "x"}})");  // the same bad value at every start
        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(dir.Named("preferences.json.damaged-").size(), 1u);
    for (int start = 0; start < 6; ++start) {
        WriteFile(file, "damage " + std::to_string(start));
        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        testing::internal::GetCapturedStderr();
    }
    const auto copies = dir.Named("preferences.json.damaged-");
    EXPECT_EQ(copies.size(), engine::kMaxDamagedCopies);
    std::vector<std::string> kept;
    for (const auto& c : copies) kept.push_back(ReadFile(dir / c));
    EXPECT_NE(std::find(kept.begin(), kept.end(), "damage 5"), kept.end()) << "the newest is kept";
}

// Runs body in a child process as the user "nobody" (when this runs as root, which reads any
// file whatever its mode); its exit status is the result.
int AsAnotherUser(const std::filesystem::path& dir, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) ::lchown(e.path().c_str(), 65534, 65534);
            ::chown(dir.c_str(), 65534, 65534);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(90);
        }
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(PreferenceGenerations, AFileThatCannotBeReadIsLeftInPlaceAndNotOverwritten) {
    TempDir dir;
    const auto file = dir / "preferences.json";
    WriteGameFiles(file);
    const std::string before = ReadFile(file);
    ::chmod(file.c_str(), 0);
    const int result = AsAnotherUser(dir.Path(), [&] {
        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        const std::string message = testing::internal::GetCapturedStderr();
        if (store.GetInt("CurrentLevel", 1) != 12) return 1;  // the backup's level
        if (message.find("cannot be read") == std::string::npos || Lines(message) != 1) return 2;
        store.SetInt("CurrentLevel", 13);
        return 0;
    });
    EXPECT_EQ(result, 0);
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(ReadFile(file), before) << "never overwritten";
    EXPECT_TRUE(dir.Named("preferences.json.damaged-").empty()) << "nor moved aside";
}

TEST(DataFolder, LinksPlantedInItSendNothingOutside) {
    TempDir outside;
    const auto target = outside / "target";
    WriteFile(target, "outside");
    const std::string pid = std::to_string(::getpid());
    // Every name the game writes or once wrote through, each a link to a file outside.
    const char* planted[] = {"preferences.json.tmp-", "reminders.json.tmp-", "preferences.json.backup.tmp-",
                             "analytics.jsonl", "preferences.json.backup", "reminders.json.backup"};
    for (const char* name : planted) {
        SCOPED_TRACE(name);
        TempDir data;
        std::string link = name;
        if (link.ends_with(".tmp-")) link += pid;
        std::filesystem::create_symlink(target, data / link);
        std::filesystem::create_symlink(outside / "created", data / (link + "-new"));
        testing::internal::CaptureStderr();
        ASSERT_EQ(engine::OpenDeviceServices(data.Path()), engine::DeviceServicesOpen::Opened);
        PreferenceStore::Current().SetInt("CurrentLevel", 3);
        engine::Analytics::Current().ReportGameStarted("3");
        engine::LocalNotifications::Current().RegisterNotificationChannel(Channel());
        engine::CloseDeviceServices();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadFile(target), "outside");
        EXPECT_FALSE(std::filesystem::exists(outside / "created"));
        for (const char* data_file : {"preferences.json", "reminders.json", "preferences.json.backup"}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data / data_file))) << data_file;
        }
        EXPECT_EQ(PreferenceStore(data / "preferences.json").GetInt("CurrentLevel", 1), 3);
    }
}

TEST(DataFolder, FoldersAre0700AndFiles0600WhateverTheUmask) {
    TempDir dir;
    const auto data = dir / "a" / "b" / "farmrace";
    const mode_t old = ::umask(0);
    testing::internal::CaptureStderr();
    const auto opened = engine::OpenDeviceServices(data);
    PreferenceStore::Current().SetInt("CurrentLevel", 2);
    engine::Analytics::Current().ReportGameStarted("2");
    engine::LocalNotifications::Current().RegisterNotificationChannel(Channel());
    engine::CloseDeviceServices();
    testing::internal::GetCapturedStderr();
    ::umask(old);
    ASSERT_EQ(opened, engine::DeviceServicesOpen::Opened);
    const auto mode = [](const std::filesystem::path& p) {
        struct stat info {};
        ::lstat(p.c_str(), &info);
        return info.st_mode & 0777;
    };
    for (const auto& folder : {dir / "a", dir / "a" / "b", data}) EXPECT_EQ(mode(folder), 0700u) << folder;
    for (const auto& e : std::filesystem::directory_iterator(data)) EXPECT_EQ(mode(e.path()), 0600u) << e.path();
}

TEST(DataFolder, ALinkOrAnotherUsersFolderIsRefusedAndTheGameRunsInMemory) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& data, const std::filesystem::path& elsewhere);
        const char* message;
    } cases[] = {
        {"a link", [](const auto& data, const auto& elsewhere) { std::filesystem::create_symlink(elsewhere, data); },
         "symbolic link"},
        {"another user's",
         [](const auto& data, const auto&) {
             std::filesystem::create_directory(data);
             ::chown(data.c_str(), ::geteuid() == 0 ? 65534 : 0, static_cast<gid_t>(-1));
         },
         "another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto elsewhere = dir / "elsewhere";
        std::filesystem::create_directory(elsewhere);
        const auto data = dir / "farmrace";
        c.make(data, elsewhere);
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine::OpenDeviceServices(data), engine::DeviceServicesOpen::InMemory);
        PreferenceStore::Current().SetInt("CurrentLevel", 2);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
        EXPECT_TRUE(PreferenceStore::Current().File().empty());
        engine::CloseDeviceServices();
    }
}

}  // namespace
