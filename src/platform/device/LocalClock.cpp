#include "platform/device/LocalClock.h"

#include <cstdio>
#include <ctime>

namespace engine {

// At 12:00 UTC in a zone two hours ahead, tm_gmtoff is 7200 and the result reads 14:00.
LocalTime LocalClock::Now() {
    if (frozen_) return *frozen_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The local wall-clock time is the UTC time moved by the zone's current offset.
    return LocalTime(std::chrono::seconds(now + local.tm_gmtoff));
}

void LocalClock::Freeze(LocalTime time) { frozen_ = time; }

void LocalClock::Advance(std::chrono::seconds by) {
    // Advancing a running clock freezes it first, at the present time.
    if (!frozen_) frozen_ = Now();
    *frozen_ += by;
}

void LocalClock::UseSystem() { frozen_.reset(); }

std::string LocalClock::Format(LocalTime time) {
    // Floor rounds towards the past, so the time within the day is not negative even before 1970.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss hms(time - day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                  static_cast<long>(hms.seconds().count()));
    return text;
}

std::optional<LocalTime> LocalClock::Parse(const std::string& text) {
    int y = 0;
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u %u:%u:%u%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
        used != static_cast<int>(text.size())) {
        return std::nullopt;
    }
    // Four-digit years, as Format writes them: a larger one would wrap in the calendar's year
    // (67560 read as 2024).
    if (y < 1 || y > 9999) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(mo), std::chrono::day(d)};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return LocalTime(std::chrono::local_days(ymd)) + std::chrono::hours(h) + std::chrono::minutes(mi) +
           std::chrono::seconds(s);
}

}  // namespace engine
