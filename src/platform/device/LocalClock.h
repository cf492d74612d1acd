#pragma once
// The device's local date and time (wall-clock time in the user's time zone), which tests can
// freeze and move.

#include <chrono>
#include <optional>
#include <string>

namespace engine {

using LocalTime = std::chrono::local_seconds;

class LocalClock {
public:
    // The frozen time if one is set, else the system's local time now.
    static LocalTime Now();
    // Tests: hold the clock at time until Advance or UseSystem.
    static void Freeze(LocalTime time);
    static void Advance(std::chrono::seconds by);
    static void UseSystem();

    // "2024-05-01 14:03:00", and back (nothing for text that is not in that form).
    static std::string Format(LocalTime time);
    static std::optional<LocalTime> Parse(const std::string& text);

private:
    static inline std::optional<LocalTime> frozen_;
};

}  // namespace engine
