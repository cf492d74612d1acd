// --at reads seconds without from_chars (the browser build's library lacks it for double): the
// whole text must be a number of 0 or more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

ParseResult ParseAt(const std::string& seconds) {
    return ParseCommandLine(std::vector<std::string>{"--screenshot", "shot.png", "--at", seconds});
}

TEST(CommandLineSeconds, WholeNumbersOfZeroOrMoreAreRead) {
    const struct {
        const char* text;
        double seconds;
    } cases[] = {{"0", 0.0}, {"1.5", 1.5}, {"12", 12.0}, {"2e1", 20.0}, {"0.25", 0.25}};
    for (const auto& c : cases) {
        const ParseResult r = ParseAt(c.text);
        EXPECT_TRUE(r.error.empty()) << c.text << ": " << r.error;
        EXPECT_DOUBLE_EQ(r.options.at, c.seconds) << c.text;
    }
}

TEST(CommandLineSeconds, AnythingElseIsRefused) {
    for (const char* text : {"", " 1", "1 ", "1s", "-1", "1,5", "1e999", "seconds", "0x10", "0X1p4", "inf", "nan"}) {
        EXPECT_FALSE(ParseAt(text).error.empty()) << "\"" << text << "\" was taken as seconds";
    }
}

TEST(CommandLineSeconds, TimeLimitTakesPositiveSecondsAndIsOtherwiseUnset) {
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options.timeLimit.has_value()) << "the level decides";
    const ParseResult r = ParseCommandLine({"--headless", "--time-limit", "90000"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_DOUBLE_EQ(r.options.timeLimit.value_or(0.0), 90000.0);
    for (const char* text : {"0", "-5", "nan", "inf", "1e9", "", "10s"}) {
        EXPECT_FALSE(ParseCommandLine({"--time-limit", text}).error.empty()) << "\"" << text << "\" was taken";
    }
    EXPECT_FALSE(ParseCommandLine({"--time-limit"}).error.empty()) << "the value is missing";
}

}  // namespace
