#include "services/storage/PreferenceService.h"

#include <charconv>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Tamwick::Storage {

using TimePoint = std::chrono::system_clock::time_point;

std::string PreferenceEncoding<TimePoint>::Format(TimePoint t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out.imbue(std::locale());  // the current culture: the program's global locale
    out << std::put_time(&local, "%x %X");
    return std::move(out).str();
}

TimePoint PreferenceEncoding<TimePoint>::Parse(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale());
    std::tm local{};
    in >> std::get_time(&local, "%x %X");
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        throw FormatError("not a date and time in the current locale: \"" + text + "\"");
    }
    local.tm_isdst = -1;  // let the zone's rules say whether summer time applied then
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) throw FormatError("not a representable date and time: \"" + text + "\"");
    return std::chrono::system_clock::from_time_t(seconds);
}

std::int64_t PreferenceEncoding<std::int64_t>::Parse(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) throw FormatError("not a 64-bit integer: \"" + text + "\"");
    return value;
}

}  // namespace Tamwick::Storage
