#include "app/CommandLine.h"

#include <charconv>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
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
        } else if (a == "--list-reminders") {
            o.listReminders = true;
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
        } else {
            r.error = "unknown option " + a;
        }
        if (!r.error.empty()) break;
    }
    return r;
}

std::string Usage() {
    return "usage: farmrace [options]\n"
           "  --headless           run without a window\n"
           "  --autoplay           the player's farmer is steered by the bot brain\n"
           "  --races N            play N races, then exit\n"
           "  --seed N             fix the random generator for a reproducible run\n"
           "  --data-dir DIR       where preferences, reminders and analytics live\n"
           "  --trace FILE         write what happened as JSON lines\n"
           "  --screenshot FILE    write a PNG of the frame at --at SECONDS, then exit\n"
           "  --at SECONDS         simulated time of the screenshot (0 to 3600)\n"
           "  --list-reminders     print the pending reminders and exit\n"
           "  --help, --version\n";
}
