#include <gtest/gtest.h>

#include <climits>

#include "model/LevelNumber.h"

namespace {

TEST(LevelNumber, AStoredLevelOutsideOneToTheMaximumIsPlayedAtTheNearestEndWithAMessage) {
    const struct {
        int stored, played, afterWin;
        bool message;
    } cases[] = {
        {1, 1, 2, false},           {7, 7, 8, false},
        {0, 1, 2, true},            {-5, 1, 2, true},
        {INT_MIN, 1, 2, true},      {kMaxLevel, kMaxLevel, kMaxLevel, false},
        {kMaxLevel + 1, kMaxLevel, kMaxLevel, true}, {INT_MAX, kMaxLevel, kMaxLevel, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        testing::internal::CaptureStderr();
        EXPECT_EQ(PlayableLevel(c.stored), c.played);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(message.empty(), !c.message) << message;
        if (c.message) {
            EXPECT_NE(message.find(std::to_string(c.stored)), std::string::npos) << message;
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(LevelAfterWin(c.stored), c.afterWin) << "a win never stores a level below 1 nor overflows";
        EXPECT_EQ(PlayableLevel(c.stored), c.played);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "one message for each value";
    }
}

}  // namespace
