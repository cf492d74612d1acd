#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace {

// from_chars skips no spaces and reports overflow through ec, and the test on ptr refuses
// leftovers: "12x" stops at the x and fails, though out has become 12 by then. Callers must
// therefore not rely on out after a false result. For a double, the plain overload further down is
// preferred to this template.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "WxH" with both sides from 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The split is at the first x, so in "10x20x30" the height would be "20x30", which is refused
    // as a number.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // Parsed into locals, so the caller's width and height change only when both sides are valid.
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

// Seconds through strtod: not every standard library the game builds with has from_chars for
// double. The program never changes the C locale, so the decimal point is '.'.
bool ParseNumber(const std::string& text, double& out) {
    // Decimal only: strtod also takes "0x10", "inf" and "nan", which no one means by seconds.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--audio") {
            o.audio = true;
        } else if (a == "--list-reminders") {
            o.listReminders = true;
        } else if (a == "--startup-times") {
            o.startupTimes = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--races") {
            if (!value(v)) break;
            if (!ParseNumber(v, o.races) || o.races < 1) r.error = "--races takes a whole number of 1 or more";
        } else if (a == "--seed") {
            if (!value(v)) break;
            std::uint64_t seed = 0;
            if (!ParseNumber(v, seed)) r.error = "--seed takes a whole number";
            o.seed = seed;
        } else if (a == "--data-dir") {
            if (!value(v)) break;
            o.dataDir = v;
        } else if (a == "--trace") {
            if (!value(v)) break;
            o.trace = v;
        } else if (a == "--screenshot") {
            if (!value(v)) break;
            o.screenshot = v;
        } else if (a == "--at") {
            if (!value(v)) break;
            // !(x <= max) also refuses NaN, which compares false with everything.
            if (!ParseNumber(v, o.at) || o.at < 0 || !(o.at <= kMaxScreenshotSeconds))
                r.error = "--at takes a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxScreenshotSeconds));
        } else if (a == "--time-limit") {
            if (!value(v)) break;
            double seconds = 0.0;
            if (!ParseNumber(v, seconds) || !(seconds > 0) || !(seconds <= kMaxTimeLimitSeconds))
                r.error = "--time-limit takes a number of seconds above 0 and up to " +
                          std::to_string(static_cast<int>(kMaxTimeLimitSeconds));
            o.timeLimit = seconds;
        } else if (a == "--size") {
            if (!value(v)) break;
            if (!ParseSize(v, o.width, o.height)) r.error = "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each";
        } else {
            r.error = "unknown option " + a;
        }
        if (!r.error.empty()) break;
    }
    return r;
}

// "Usage:" as GNU programs write it: help2man makes the man page's synopsis of that line.
std::string Usage() {
    return "Usage: farmrace [options]\n"
           "  --headless           run without a window\n"
           "  --autoplay           the player's farmer is steered by the bot brain\n"
           "  --audio              with --headless: play the sound on the audio device, in real\n"
           "                       time, and list the clips played at the end\n"
           "  --races N            play N races, then exit\n"
           "  --seed N             fix the random generator for a reproducible run\n"
           "  --data-dir DIR       where preferences, reminders and analytics live\n"
           "  --trace FILE         write what happened as JSON lines\n"
           "  --time-limit SECONDS simulated seconds a headless race may run before it is\n"
           "                       given up as undecided (by default it follows the level)\n"
           "  --screenshot FILE    write a PNG of the frame at --at SECONDS, then exit\n"
           "  --at SECONDS         simulated time of the screenshot (0 to 3600)\n"
           "  --size WxH           size of the screenshot in pixels (1080x1920)\n"
           "  --list-reminders     print the pending reminders and exit\n"
           "  --startup-times      open the window, print how long each step of the start took\n"
           "                       up to the first frame on screen, and exit\n"
           "  --help, --version\n";
}
