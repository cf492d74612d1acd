#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "TempDir.h"
#include "platform/device/PreferenceStore.h"

using engine::PreferenceStore;
using testing_services::ReadFile;
using testing_services::TempDir;
using testing_services::WriteFile;

namespace {

TEST(PreferenceFile, EveryValueSetIsThereAfterReopening) {
    TempDir dir;
    const auto file = dir / "preferences.json";
    {
        PreferenceStore store(file);
        store.SetInt("CurrentLevel", 12);
        store.SetInt("min", INT32_MIN);
        // One third has no exact decimal form, so the exact comparison below fails if the file
        // keeps too few digits.
        store.SetFloat("third", 1.0f / 3.0f);
        // JSON has no number for NaN or infinity, so these check that the file can carry them all
        // the same.
        store.SetFloat("nan", NAN);
        store.SetFloat("low", -INFINITY);
        store.SetString("PlayerPseudo", "Zoë \"the\" farmer\n");
        store.SetString("empty", "");
        store.SetString("kind", "text first");
        store.SetInt("kind", 4);  // a key holds one slot: the text is gone
    }  // no save call: every change is already on disk
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 12);
    EXPECT_EQ(store.GetInt("min", 0), INT32_MIN);
    EXPECT_EQ(store.GetFloat("third", 0.0f), 1.0f / 3.0f);
    // NaN is not equal to itself, so EXPECT_EQ can't be used.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0.0f)));
    EXPECT_EQ(store.GetFloat("low", 0.0f), -INFINITY);
    EXPECT_EQ(store.GetString("PlayerPseudo"), "Zoë \"the\" farmer\n");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("kind", "none"), "none");
    EXPECT_EQ(store.GetInt("kind", 0), 4);
    EXPECT_EQ(store.GetFloat("CurrentLevel", -1.0f), -1.0f) << "another slot kind reads as the default";
    EXPECT_FALSE(store.MovedAside());
}

TEST(PreferenceFile, DamagedFileIsKeptAsideAndTheGameStartsWithDefaults) {
    const struct {
        const char* what;
        std::string contents;
    } cases[] = {
        {"truncated", R"({"int": {"CurrentLevel": 3}, "real": {}, "te)"},
        {"garbage", std::string("\x00\xff\x13 not json at all\x00", 20)},
        {"empty", ""},
        {"invalid UTF-8 outside a text", "{\"int\": {}, \xff\"real\": {}, \"text\": {}}"},
        {"not an object", "[1, 2, 3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "preferences.json";
        WriteFile(file, c.contents);

        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        const std::string message = testing::internal::GetCapturedStderr();

        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find("damaged"), std::string::npos) << message;
        ASSERT_TRUE(store.MovedAside());
        EXPECT_EQ(ReadFile(*store.MovedAside()), c.contents);
        EXPECT_NE(message.find(store.MovedAside()->string()), std::string::npos) << "the message says where the copy is";

        store.SetInt("CurrentLevel", 2);
        EXPECT_EQ(ReadFile(*store.MovedAside()), c.contents) << "the damaged copy is never written over";
        EXPECT_EQ(PreferenceStore(file).GetInt("CurrentLevel", 1), 2);
    }
}

TEST(PreferenceFile, EachDamagedFileGetsItsOwnCopy) {
    TempDir dir;
    const auto file = dir / "preferences.json";
    // The two rounds follow each other closely, so the name of a copy has to be unique even when
    // little time has passed.
    for (const char* damage : {"first {", "second {"}) {
        WriteFile(file, damage);
        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        testing::internal::GetCapturedStderr();
    }
    const auto copies = dir.Named("preferences.json.damaged-");
    ASSERT_EQ(copies.size(), 2u);
    // Compares the two contents with each other, so the order in which the names are returned
    // doesn't matter.
    EXPECT_NE(ReadFile(dir / copies[0]), ReadFile(dir / copies[1]));
}

TEST(PreferenceFile, AFailedWriteSaysSoOnceAndKeepsTheValues) {
    TempDir dir;
    const auto sub = dir / "gone";
    std::filesystem::create_directory(sub);
    PreferenceStore store(sub / "preferences.json");
    // The directory exists while the store opens and is gone before the first change. This remove
    // succeeds only on an empty directory, so opening alone must not leave a file in it.
    std::filesystem::remove(sub);

    testing::internal::CaptureStderr();
    store.SetInt("CurrentLevel", 5);
    store.SetInt("CurrentLevel", 6);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find("not saved"), std::string::npos) << message;
    // The second value is read from memory, since neither write reached the disk.
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 6);
}

// The writer: "<n>:" then a long run of one letter, so a torn value shows.
std::string BigValue(int n) { return std::to_string(n) + ":" + std::string(256 * 1024, static_cast<char>('a' + n % 26)); }

// The number of a whole value, or -1 for anything else.
int NumberOf(const std::string& value) {
    const auto colon = value.find(':');
    if (colon == std::string::npos) return -1;
    const int n = std::stoi(value.substr(0, colon));
    // Rebuilds the whole value and compares it: "27:" must be followed by 262144 letters 'b', as
    // 27 % 26 = 1. A short run or a mix of two letters gives -1.
    return value == BigValue(n) ? n : -1;
}

TEST(PreferenceFile, KillingAWriterLeavesTheOldOrTheNewFile) {
    TempDir dir;
    const auto file = dir / "preferences.json";
    PreferenceStore store0(file);
    const auto start = std::chrono::steady_clock::now();
    // Puts number 0 in the file, which matches the start value of last, and times one write to
    // scale the pauses below.
    store0.SetString("big", BigValue(0));
    // The kill falls within about two writes after the writer's first one, however fast this build is.
    const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> pause(0, 2 * oneWrite.count());
    int killsInsideAWrite = 0;
    int last = 0;
    for (int round = 0; round < 12; ++round) {
        // The pipe lets the child report its first finished write, so that the kill never comes
        // before it.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(ready[0]);
            PreferenceStore store(file);
            // Goes on from the number in the file, so values rise from round to round. The loop
            // has no exit, which keeps the child from returning into the test framework; the kill
            // ends it.
            for (int n = NumberOf(store.GetString("big")) + 1;; ++n) {
                store.SetString("big", BigValue(n));
                if (ready[1] >= 0) {
                    (void)!write(ready[1], "w", 1);  // one whole write is done
                    close(ready[1]);
                    // Marks the report as sent, so later writes skip it.
                    ready[1] = -1;
                }
            }
        }
        // The parent must close its own write end: if the child dies early, read then sees the end
        // of the pipe and returns 0 instead of waiting forever.
        close(ready[1]);
        char done = 0;
        const bool wrote = read(ready[0], &done, 1) == 1;
        close(ready[0]);
        // Even rounds kill after a random pause, odd rounds wait for a write to be under way.
        if (round % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        } else {
            // Aim inside a write: kill as soon as the next temporary file shows.
            const auto giveUp = std::chrono::steady_clock::now() + 20 * oneWrite + std::chrono::seconds(1);
            while (dir.Named("preferences.json.tmp").empty() && std::chrono::steady_clock::now() < giveUp) {
            }
        }
        kill(writer, SIGKILL);
        int status = 0;
        // Once the child has been collected it can no longer touch the files, so what follows sees
        // a settled directory.
        waitpid(writer, &status, 0);
        ASSERT_TRUE(wrote) << "the writer died before its first write";
        // False if the child ended by itself instead of being killed.
        ASSERT_TRUE(WIFSIGNALED(status));

        // A temporary file left behind means the kill landed between its creation and the rename.
        const auto leftovers = dir.Named("preferences.json.tmp");
        // Adds 1 for the round, however many files were left.
        killsInsideAWrite += !leftovers.empty();
        // A leftover would end the next odd round's wait at once and be counted again.
        for (const auto& name : leftovers) std::filesystem::remove(dir / name);

        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_FALSE(store.MovedAside()) << "round " << round << ": the file was torn";
        const int n = NumberOf(store.GetString("big"));
        // The child finished at least number last + 1 before the kill, so the file must hold that
        // or a later one. A torn value reads as -1 and fails too, since last is never below 0.
        ASSERT_GT(n, last) << "round " << round << ": the value is torn or went back";
        last = n;
    }
    RecordProperty("killsInsideAWrite", killsInsideAWrite);
    EXPECT_GE(killsInsideAWrite, 1) << "no kill landed inside a write, so nothing was shown";
}

}  // namespace
