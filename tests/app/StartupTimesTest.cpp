// The start-up report: each step is the time since the one before, parts timed inside a step
// are listed before it and taken out of it, and the lines are what bench/startup_time.py reads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/StartupTimes.h"

namespace {

// "startup NAME VALUE [ms]" lines by name, in milliseconds (the main-at line as it stands).
std::map<std::string, double> Read(const std::string& text, std::vector<std::string>* order) {
    std::map<std::string, double> steps;
    std::istringstream in(text);
    std::string word, name;
    double value = 0;
    while (in >> word >> name >> value) {
        EXPECT_EQ(word, "startup");
        steps[name] = value;
        if (order) order->push_back(name);
        if (name != "main-at-unix-ns") {
            in >> word;
            EXPECT_EQ(word, "ms") << name;
        }
    }
    return steps;
}

TEST(StartupTimes, StepsAddUpToTheTotalAndPartsComeOutOfTheirStep) {
    using namespace std::chrono_literals;
    StartupTimes times;
    std::this_thread::sleep_for(5ms);
    times.Mark("first");
    std::this_thread::sleep_for(20ms);
    times.Mark("second", {{"inside-a", 0.004}, {"inside-b", 0.006}});

    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    times.Print(file);
    std::rewind(file);
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);

    std::vector<std::string> order;
    const auto steps = Read(text, &order);
    EXPECT_EQ(order, (std::vector<std::string>{"main-at-unix-ns", "first", "inside-a", "inside-b", "second", "total"}));
    EXPECT_GE(steps.at("first"), 5.0);
    EXPECT_DOUBLE_EQ(steps.at("inside-a"), 4.0);
    EXPECT_DOUBLE_EQ(steps.at("inside-b"), 6.0);
    EXPECT_GE(steps.at("second"), 20.0 - 10.0);
    EXPECT_LT(steps.at("second"), steps.at("total"));
    EXPECT_NEAR(steps.at("first") + steps.at("inside-a") + steps.at("inside-b") + steps.at("second"), steps.at("total"),
                0.01);
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(steps.at("main-at-unix-ns"), static_cast<double>(now), 5e9) << "wall-clock time of main, in ns";
}

}  // namespace
