// The player's files as damage, bad luck or a second process leave them: every case keeps what
// can be kept, says once what it dropped, and keeps the original.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "TempDir.h"
#include "platform/device/Analytics.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PreferenceStore.h"
#include "platform/device/ReminderList.h"

using engine::PreferenceStore;
using testing_services::ReadFile;
using testing_services::TempDir;
using testing_services::WriteFile;

namespace {

// Counts newlines, so a last line without one is not counted; a message said once gives 1.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Each case puts one bad entry beside a good CurrentLevel of 5. Opening must report the entry, set
// a copy aside and leave the file alone; the first change then writes the file anew, and a second
// store must read it without a word.
TEST(BadPreferenceValues, OnlyTheBadValuesAreDroppedAndTheOriginalIsKept) {
    // The numbers sit just past a limit or far beyond it: -2147483649 is one below the smallest
    // 32-bit integer, 2^64 one above the largest unsigned 64-bit one, and 1e300 far above the
    // largest float, about 3.4e38.
    const struct {
        const char* what;
        std::string contents;
        std::vector<std::string> dropped;  // keys named in the message
    } cases[] = {
        {"a text where a number goes", R"({"int": {"CurrentLevel": 5, "SOUND_KEY": "on"}, "real": {}, "text": {}})",
         {"SOUND_KEY"}},
        {"null", R"({"int": {"CurrentLevel": 5, "SOUND_KEY": null}, "real": {}, "text": {}})", {"SOUND_KEY"}},
        {"a number where a text goes", R"({"int": {"CurrentLevel": 5}, "real": {}, "text": {"PlayerPseudo": 12}})",
         {"PlayerPseudo"}},
        {"1e20", R"({"int": {"CurrentLevel": 5, "Big": 1e20}, "real": {}, "text": {}})", {"Big"}},
        {"2^40", R"({"int": {"CurrentLevel": 5, "Big": 1099511627776}, "real": {}, "text": {}})", {"Big"}},
        {"-2^31 - 1", R"({"int": {"CurrentLevel": 5, "Low": -2147483649}, "real": {}, "text": {}})", {"Low"}},
        {"2^64", R"({"int": {"CurrentLevel": 5, "Huge": 18446744073709551616}, "real": {}, "text": {}})", {"Huge"}},
        {"a real beyond single precision", R"({"int": {"CurrentLevel": 5}, "real": {"Volume": 1e300}, "text": {}})",
         {"Volume"}},
        {"an unknown real text", R"({"int": {"CurrentLevel": 5}, "real": {"Volume": "loud"}, "text": {}})", {"Volume"}},
        {"one invalid UTF-8 byte in a text",
         "{\"int\": {\"CurrentLevel\": 5}, \"real\": {}, \"text\": {\"PlayerPseudo\": \"An\xffn\", \"Bot\": \"Zo\xc3\xab\"}}",
         {"PlayerPseudo"}},
        {"an invalid UTF-8 key", "{\"int\": {\"CurrentLevel\": 5, \"K\xc0\xaf\": 1}, \"real\": {}, \"text\": {}}", {"K"}},
        {"a part that is not an object", R"({"int": {"CurrentLevel": 5}, "real": [], "text": {}})", {"real"}},
        {"an unknown part", R"({"int": {"CurrentLevel": 5}, "bool": {"x": true}, "text": {}})", {"bool"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "preferences.json";
        WriteFile(file, c.contents);

        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        const std::string message = testing::internal::GetCapturedStderr();

        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 5) << "the good values are kept";
        EXPECT_EQ(Lines(message), 1) << message;
        for (const auto& key : c.dropped) EXPECT_NE(message.find(key), std::string::npos) << message;
        ASSERT_TRUE(store.MovedAside()) << message;
        EXPECT_NE(message.find(store.MovedAside()->string()), std::string::npos) << message;
        EXPECT_EQ(ReadFile(*store.MovedAside()), c.contents) << "the original is kept as it was";
        EXPECT_EQ(ReadFile(file), c.contents) << "nothing is written until something changes";

        store.SetInt("CurrentLevel", 6);
        EXPECT_EQ(ReadFile(*store.MovedAside()), c.contents) << "the copy is never written over";
        // A new store reads what SetInt put on disk: had a bad entry been written back, it would
        // be reported again here.
        testing::internal::CaptureStderr();
        EXPECT_EQ(PreferenceStore(file).GetInt("CurrentLevel", 1), 6);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the file written back holds only good values";
    }
}

// Silence and no copy set aside show that absent "real" and "text" parts are no damage, unlike a
// part of the wrong type, such as the "real": [] above.
TEST(BadPreferenceValues, AMissingPartIsAnEmptyOne) {
    TempDir dir;
    WriteFile(dir / "preferences.json", R"({"int": {"CurrentLevel": 3}})");
    testing::internal::CaptureStderr();
    PreferenceStore store(dir / "preferences.json");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 3);
    EXPECT_FALSE(store.MovedAside());
}

TEST(BadPreferenceValues, FilesThatCannotBeReadAreMovedAsideWithoutBlocking) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
        const char* message;
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "symbolic link"},
        {"a directory", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }, "not a regular file"},
        {"over the size limit",
         [](const std::filesystem::path& f) { std::filesystem::resize_file((WriteFile(f, "{"), f), engine::kMaxDataFileBytes + 1); },
         "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "preferences.json";
        c.make(file);
        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(message), 1) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find("kept it as"), std::string::npos) << message;
        store.SetInt("CurrentLevel", 2);
        EXPECT_EQ(PreferenceStore(file).GetInt("CurrentLevel", 1), 2);
    }
}

// The byte ff never occurs in UTF-8, ed a0 80 would encode U+D800, half of a surrogate pair, and
// c0 af spells a slash in two bytes where one is enough.
TEST(BadPreferenceValues, TextThatIsNotUtf8IsRefusedAtSet) {
    TempDir dir;
    PreferenceStore store(dir / "preferences.json");
    store.SetString("PlayerPseudo", "Ann");
    EXPECT_THROW(store.SetString("PlayerPseudo", "An\xffn"), std::invalid_argument);
    EXPECT_THROW(store.SetString("PlayerPseudo", "\xed\xa0\x80"), std::invalid_argument) << "a surrogate";
    EXPECT_THROW(store.SetInt("K\xc0\xaf", 1), std::invalid_argument) << "an overlong key";
    EXPECT_EQ(store.GetString("PlayerPseudo"), "Ann") << "a refused text changes nothing";
    store.SetString("PlayerPseudo", "Zo\xc3\xab \xf0\x9f\x90\x91");
    EXPECT_EQ(PreferenceStore(dir / "preferences.json").GetString("PlayerPseudo"), "Zo\xc3\xab \xf0\x9f\x90\x91")
        << "what is stored comes back byte for byte";
}

TEST(StaleTemporaries, ThoseOfProcessesThatAreGoneAreRemovedWhenTheStoreOpens) {
    TempDir dir;
    // A child that has exited and been waited for gives a process number that no longer runs.
    // Without waitpid it would stay a zombie and its number would still exist.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const auto file = dir / "preferences.json";
    const std::string stale = "preferences.json.tmp-" + std::to_string(gone);
    // The parent of this test is still running, so its number serves as that of another live
    // writer.
    const std::string live = "preferences.json.tmp-" + std::to_string(getppid());
    WriteFile(dir / stale, "{");
    WriteFile(dir / live, "{");
    WriteFile(dir / "preferences.json.tmp-x", "{");
    WriteFile(dir / ("reminders.json.tmp-" + std::to_string(gone)), "{");
    // The sweep happens in the constructors, so both are opened before the directory is looked at.
    PreferenceStore store(file);
    engine::LocalNotifications reminders(dir / "reminders.json");
    EXPECT_FALSE(std::filesystem::exists(dir / stale));
    EXPECT_FALSE(std::filesystem::exists(dir / ("reminders.json.tmp-" + std::to_string(gone))));
    EXPECT_TRUE(std::filesystem::exists(dir / live)) << "a running writer's file stays";
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.json.tmp-x")) << "not ours";
}

// A reminder file with one record replaced by `bad`.
std::string ReminderFile(const std::string& nextId, const std::string& bad) {
    // nextId and bad are pasted in as raw JSON, so a caller can pass a quoted text or a number too
    // large for 32 bits. The good record always has id 1, and an empty bad adds no comma, which
    // keeps the JSON valid.
    return R"({"nextId": )" + nextId + R"(, "channels": [{"id": "c", "name": "n", "description": "d", "importance": 3,
        "lockScreenVisibility": 1, "canBypassDoNotDisturb": false, "canShowBadge": true, "enableLights": false,
        "enableVibration": false, "vibrationPattern": []}],
      "scheduled": [{"id": 1, "channel": "c", "title": "Good", "text": null, "fireTime": "2030-01-01 10:00:00",
        "smallIcon": "", "largeIcon": "", "repeatSeconds": null})" +
           (bad.empty() ? "" : ", " + bad) + R"(], "displayed": []})";
}

// The good record must survive each kind of damage, and the id of the next reminder shows how
// nextId was read. Where nextId is unusable or taken, as with 2147483648, a text or 1, the next id
// is 2, the first one after the good record's 1.
TEST(BadReminderValues, BadRecordsAndIdsAreDroppedAndTheOthersKept) {
    const auto record = [](const std::string& id, const std::string& repeat) {
        return R"({"id": )" + id + R"(, "channel": "c", "title": "Bad", "text": null, "fireTime": "2030-01-02 10:00:00",
                  "smallIcon": "", "largeIcon": "", "repeatSeconds": )" + repeat + "}";
    };
    const struct {
        const char* what;
        std::string contents;
        const char* message;
        std::int32_t nextId;  // the id the next reminder gets
    } cases[] = {
        {"an id of 1e20", ReminderFile("2", record("1e20", "null")), "\"id\" is not a 32-bit", 2},
        {"an id of 2^40", ReminderFile("2", record("1099511627776", "null")), "\"id\" is not a 32-bit", 2},
        {"an id of 0", ReminderFile("2", record("0", "null")), "not a positive", 2},
        {"a repeat of 2^62 seconds", ReminderFile("3", record("2", "4611686018427387904")), "repeatSeconds", 3},
        {"nextId at the largest id", ReminderFile("2147483647", ""), "", 2147483647},
        {"nextId beyond 32 bits", ReminderFile("2147483648", ""), "nextId", 2},
        {"nextId not a number", ReminderFile("\"six\"", ""), "nextId", 2},
        {"nextId below an id in use", ReminderFile("1", ""), "", 2},
        {"no nextId", std::regex_replace(ReminderFile("7", ""), std::regex("nextId"), "nextHd"), "nextId", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "reminders.json";
        WriteFile(file, c.contents);
        testing::internal::CaptureStderr();
        engine::LocalNotifications facility(file);
        const std::string message = testing::internal::GetCapturedStderr();
        ASSERT_EQ(facility.Scheduled().size(), 1u) << message;
        EXPECT_EQ(facility.Scheduled()[0].notification.title, "Good");
        if (*c.message) {
            EXPECT_EQ(Lines(message), 1) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            // Fatal, since the next line takes element 0.
            ASSERT_EQ(dir.Named("reminders.json.damaged-").size(), 1u) << "the original is kept";
            EXPECT_EQ(ReadFile(dir / dir.Named("reminders.json.damaged-")[0]), c.contents);
        } else {
            EXPECT_EQ(message, "");
        }
        EXPECT_EQ(facility.SendNotification({}, "c"), c.nextId);
    }
}

// After 2147483647 the count starts again at 1, skips it because the good record holds it, and
// gives 2. The last line opens the file anew and gets 3, so the wrapped counter was saved with the
// reminders.
TEST(BadReminderValues, IdsWrapPastTheLargestWithoutReusingOneInUse) {
    TempDir dir;
    const auto file = dir / "reminders.json";
    WriteFile(file, ReminderFile("2147483647", ""));
    engine::LocalNotifications facility(file);
    EXPECT_EQ(facility.SendNotification({}, "c"), 2147483647);
    EXPECT_EQ(facility.SendNotification({}, "c"), 2) << "1 is still scheduled";
    EXPECT_EQ(engine::LocalNotifications(file).SendNotification({}, "c"), 3);
}

// ESC starts terminal commands, and U+009B, the bytes c2 9b, is a one-character form of ESC [.
// Each has to come out as visible text, while an ordinary letter such as U+00EB stays as it is.
TEST(BadReminderValues, TheListShowsControlCharactersEscaped) {
    engine::LocalNotifications facility;
    engine::NotificationChannel channel;
    channel.id = "c\x1b]0;x\x07";
    facility.RegisterNotificationChannel(channel);
    engine::Notification n;
    n.title = "\x1b[2J\x1b[31mRed";
    // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
    // and the 6 would become part of it. The backslash in the text is expected doubled in the
    // list, so that it cannot be taken for the start of an escape.
    n.text = "line\nbreak \xc2\x9b" "6n back\\slash \xff Zo\xc3\xab";
    n.fireTime = engine::LocalTime(std::chrono::local_days{std::chrono::year(2030) / 1 / 1});
    facility.SendNotification(n, channel.id);
    const std::string list = engine::ListReminders(facility, n.fireTime - std::chrono::hours(1));
    EXPECT_EQ(list.find('\x1b'), std::string::npos) << list;
    EXPECT_EQ(list.find('\x07'), std::string::npos) << list;
    EXPECT_EQ(list.find("\xc2\x9b"), std::string::npos) << list;
    EXPECT_NE(list.find("\\x1b[2J\\x1b[31mRed | line\\nbreak \\u009b6n back\\\\slash \\xff Zo\xc3\xab"), std::string::npos)
        << list;
    EXPECT_NE(list.find("(channel \"c\\x1b]0;x\\x07\")"), std::string::npos) << list;
}

// getline drops the newlines: a final one adds no empty entry, and an unfinished last line still
// counts as one.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The first record lacks its newline, so an append that did not start a new line would join two
// records on one. Two more records go in around one failed write, and the file must end up with
// three lines of valid JSON.
TEST(BadAnalyticsFile, EachRecordLandsWholeOrNotAtAll) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    WriteFile(file, R"({"event": "game_started", "level": "1"})");  // no final newline
    engine::Analytics(file).ReportGameStarted("2");

    // A disk with 40 bytes left: the file may grow by 40 bytes only, less than one record.
    const auto size = std::filesystem::file_size(file);
    // The limit is set in a child because it holds for the whole process, and the parent must
    // still be able to write afterwards.
    const pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ kills a process that writes past the limit; ignored, it lets the
        // write fail with an error that the code under test can handle.
        signal(SIGXFSZ, SIG_IGN);
        // RLIMIT_FSIZE bounds the file's whole size, not its growth, hence size + 40.
        const rlimit limit{size + 40, size + 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        engine::Analytics(file).ReportGameFinished(true, 1, "2");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(std::filesystem::file_size(file), size) << "the cut record was taken back";

    engine::Analytics(file).ReportGameFinished(false, 0, "3");  // space came back
    const auto lines = FileLines(file);
    ASSERT_EQ(lines.size(), 3u) << ReadFile(file);
    for (const auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(nlohmann::json::parse(lines[1])["level"], "2");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["level"], "3");
}

// The parent holds the directory while a forked child tries to open it too. The value tells them
// apart: the parent stores 4, the child tries to store 1, and the file must still say 4.
TEST(SecondInstance, ASecondProcessOnOneDataDirectoryIsRefusedClearly) {
    TempDir dir;
    ASSERT_EQ(engine::OpenDeviceServices(dir.Path()), engine::DeviceServicesOpen::Opened);
    engine::PreferenceStore::Current().SetInt("CurrentLevel", 4);

    const auto log = dir / "second.log";
    const pid_t second = fork();
    if (second == 0) {
        // The second instance: it must neither open the files nor write them.
        if (!freopen(log.c_str(), "w", stderr)) _exit(3);
        const auto opened = engine::OpenDeviceServices(dir.Path());
        engine::PreferenceStore::Current().SetInt("CurrentLevel", 1);
        std::fflush(stderr);
        // Exit codes for the parent: 0 for refused, 1 for any other answer, 3 above for a log that
        // could not be opened. _exit does not flush stdio, hence the fflush before it.
        _exit(opened == engine::DeviceServicesOpen::InUse ? 0 : 1);
    }
    int status = 0;
    waitpid(second, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(log);
    const std::string message = ReadFile(log);
    EXPECT_NE(message.find("another farmrace is already using the data directory"), std::string::npos) << message;
    EXPECT_NE(message.find("process " + std::to_string(getpid())), std::string::npos) << message;
    EXPECT_EQ(engine::PreferenceStore(dir / engine::kPreferencesFile).GetInt("CurrentLevel", 0), 4);

    // Closing gives the directory up, so the same process can open it again and still finds 4. The
    // last close leaves nothing open for tests that run later in this process.
    engine::CloseDeviceServices();
    EXPECT_EQ(engine::OpenDeviceServices(dir.Path()), engine::DeviceServicesOpen::Opened) << "free again once closed";
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("CurrentLevel", 0), 4);
    engine::CloseDeviceServices();
}

}  // namespace
