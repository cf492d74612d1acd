#pragma once
// How long a windowed start takes, step by step, from main to the first frame on screen
// (--startup-times). Each step is the time since the one before; the lines go to stdout as
//
//     startup main-at-unix-ns 1766683383123456789
//     startup window 41.250 ms
//     ...
//     startup total 160.500 ms
//
// so that a script that noted the time it started the process can add what came before main.

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class StartupTimes {
public:
    StartupTimes();

    using Steps = std::vector<std::pair<std::string, double>>;  // name, seconds

    // Ends the step under way, under that name. parts, timed inside it, are listed first and
    // the step keeps what is left.
    void Mark(std::string step, const Steps& parts = {});

    void Print(std::FILE* out) const;

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::system_clock::time_point mainAt_;
    Clock::time_point start_, last_;
    Steps steps_;
};
