/*
 * Converts time points and 64-bit integers to and from the text kept in the preference store. Time
 * points are written in one fixed form with a zone offset; reading tries that form first and then
 * the culture's, so older entries still load. Text that cannot be converted ends in a FormatError.
 */
#include "services/storage/PreferenceService.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Tamwick::Storage {

using TimePoint = std::chrono::system_clock::time_point;

std::string PreferenceEncoding<TimePoint>::Format(TimePoint t) {
    // floor goes to the earlier second before 1970 too: half a second before the epoch becomes -1,
    // where truncation would give 0.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    const long offset = local.tm_gmtoff;
    // The sign is split off so that division and remainder work on a positive number: -12600
    // seconds gives 210 minutes, written as -0330.
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02ld%02ld", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return text;
}

namespace {

// "YYYY-MM-DD hh:mm:ss +hhmm", as Format writes it.
std::optional<TimePoint> ParseWithOffset(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0, zoneHours = 0, zoneMinutes = 0;
    char sign = 0;
    int used = 0;
    // %n stores how many characters were read and does not count towards the 9 conversions;
    // comparing it with the size rejects trailing text.
    if (std::sscanf(text.c_str(), "%d-%2u-%2u %2u:%2u:%2u %c%2u%2u%n", &year, &month, &day, &hour, &minute, &second, &sign,
                    &zoneHours, &zoneMinutes, &used) != 9 ||
        used != static_cast<int>(text.size()) || (sign != '+' && sign != '-')) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // ok() refuses dates such as 30 February. Second 60 is let through and carries into the next
    // minute.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60 || zoneHours > 23 || zoneMinutes > 59) return std::nullopt;
    const seconds offset = hours(zoneHours) + minutes(zoneMinutes);
    const seconds local = sys_days(date).time_since_epoch() + hours(hour) + minutes(minute) + seconds(second);
    // The offset is local time minus UTC, so it is subtracted: 14:03:07 +0200 becomes 12:03:07
    // UTC. The device's present zone plays no part.
    return TimePoint(local - (sign == '-' ? -offset : offset));
}

// The culture's "%x %X" that earlier versions wrote.
TimePoint ParseCultureForm(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale());
    std::tm local{};
    in >> std::get_time(&local, "%x %X");
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        throw FormatError("not a date and time: \"" + text + "\"");
    }
    local.tm_isdst = -1;  // let the zone's rules say whether summer time applied then
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) throw FormatError("not a representable date and time: \"" + text + "\"");
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace

TimePoint PreferenceEncoding<TimePoint>::Parse(const std::string& text) {
    if (const auto exact = ParseWithOffset(text)) return *exact;
    return ParseCultureForm(text);
}

std::int64_t ParseInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use without reporting an error, so "12x"
    // is caught only by ptr. Empty text, a leading space or plus sign, and values out of range are
    // caught by ec.
    if (ec != std::errc() || ptr != end) throw FormatError("not a 64-bit integer: \"" + text + "\"");
    return value;
}

}  // namespace Tamwick::Storage
