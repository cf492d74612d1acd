/*
 * Measures steps on a steady clock, each from the mark before, and keeps one wall-clock reading to
 * compare with times noted outside the process.
 */
#include "app/StartupTimes.h"

StartupTimes::StartupTimes() : mainAt_(std::chrono::system_clock::now()), start_(Clock::now()), last_(start_) {}

void StartupTimes::Mark(std::string step, const Steps& parts) {
    const auto now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    for (const auto& part : parts) {
        steps_.push_back(part);
        // With 100 ms since the last mark and parts of 30 and 20, the step keeps 50, so the lines
        // still add up to the total.
        seconds -= part.second;
    }
    steps_.emplace_back(std::move(step), seconds);
    last_ = now;
}

void StartupTimes::Print(std::FILE* out) const {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(mainAt_.time_since_epoch()).count();
    std::fprintf(out, "startup main-at-unix-ns %lld\n", static_cast<long long>(ns));
    for (const auto& [step, seconds] : steps_) std::fprintf(out, "startup %s %.3f ms\n", step.c_str(), seconds * 1e3);
    std::fprintf(out, "startup total %.3f ms\n", std::chrono::duration<double>(last_ - start_).count() * 1e3);
}
