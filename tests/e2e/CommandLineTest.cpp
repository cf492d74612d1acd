/*
 * Runs ParseCommandLine over a table of argument lists and checks that the good ones leave the
 * error empty and the bad ones give a message containing the expected text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, EachBadValueIsRefusedWithAMessage) {
    // Both ends of the range for --at are accepted, and 3600.001 is just past it. 1e308 still fits
    // a double while 1e400 overflows one, and both must be refused. The long --seed value is 2 to
    // the power 64, one more than an unsigned 64-bit number can hold.
    const struct {
        std::vector<std::string> args;
        const char* error;  // part of the message; empty: accepted
    } cases[] = {
        {{"--at", "12.5"}, ""},
        {{"--at", "0"}, ""},
        {{"--at", "3600"}, ""},
        {{"--at", "-1"}, "--at takes a number of seconds from 0 to 3600"},
        {{"--at", "nan"}, "--at takes a number of seconds"},
        {{"--at", "NaN"}, "--at takes a number of seconds"},
        {{"--at", "inf"}, "--at takes a number of seconds"},
        {{"--at", "-inf"}, "--at takes a number of seconds"},
        {{"--at", "1e308"}, "--at takes a number of seconds"},
        {{"--at", "1e400"}, "--at takes a number of seconds"},
        {{"--at", "3600.001"}, "--at takes a number of seconds"},
        {{"--at", "5s"}, "--at takes a number of seconds"},
        {{"--at"}, "--at needs a value"},
        {{"--races", "0"}, "--races takes a whole number of 1 or more"},
        {{"--races", "99999999999"}, "--races takes a whole number"},
        {{"--seed", "-3"}, "--seed takes a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
        {{"--bogus"}, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseCommandLine(c.args);
        // An option may stand alone, so the second argument is read only if there is one.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
        if (*c.error) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        } else {
            EXPECT_EQ(r.error, "");
        }
    }
    EXPECT_EQ(ParseCommandLine({"--at", "12.5"}).options.at, 12.5);
}

}  // namespace
