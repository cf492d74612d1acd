/*
 * Loads content as raw bytes or as JSON, and turns parser errors and broken bounds into
 * ContentError. Depth and numbers are checked from the parser's callback while the text is still
 * being read, so a bad document stops at the first offence instead of being built in full. The
 * callback's stack of keys serves both as the depth count and as the place named in messages.
 */
#include "platform/core/ContentFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/FileRead.h"

namespace engine::content {

using nlohmann::json;

namespace {

// Where the parser is, as the keys leading there ("components/Radius"); a deep path keeps its
// first and last keys.
std::string PathOf(const std::vector<std::string>& keys) {
    std::vector<std::string_view> named;
    for (const std::string& k : keys) {
        // A list leaves its entry empty, so paths show no list positions.
        if (!k.empty()) named.push_back(k);
    }
    std::string out;
    for (std::size_t i = 0; i < named.size(); ++i) {
        // Past 8 names only the first and last three stay: with 10, indices 3 to 6 become one
        // "/...".
        if (named.size() > 8 && i >= 3 && i + 3 < named.size()) {
            if (i == 3) out += "/...";
            continue;
        }
        if (!out.empty()) out += '/';
        out += named[i].substr(0, 64);
    }
    return out.empty() ? "the top level" : "'" + out + "'";
}

void CheckNumber(const json& v, const std::vector<std::string>& keys) {
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > kMaxReal)
            throw ContentError("a number at " + PathOf(keys) + " lies outside +-100000");
    } else if (v.is_number_unsigned()) {
        // Unsigned is tested first because is_number_integer is true for unsigned values too, and
        // a huge one could wrap to a small negative there and pass.
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw ContentError("a whole number at " + PathOf(keys) + " does not fit 32 bits");
    } else if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            throw ContentError("a whole number at " + PathOf(keys) + " does not fit 32 bits");
    }
}

}  // namespace

std::string ReadFile(const std::filesystem::path& file, std::size_t limit) {
    FileReadResult read = ReadRegularFile(file, limit);
    if (!read.bytes) throw ContentError(read.missing ? file.string() + ": no such file" : read.error);
    return std::move(*read.bytes);
}

json ParseJson(std::string_view text) {
    std::vector<std::string> keys;  // one entry per open object or list
    const json::parser_callback_t check = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // Tested before the push, so 64 open levels pass and the 65th is refused.
                if (static_cast<int>(keys.size()) >= kMaxDepth)
                    throw ContentError("nested deeper than " + std::to_string(kMaxDepth) + " levels at " + PathOf(keys));
                keys.emplace_back();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!keys.empty()) keys.pop_back();
                break;
            case json::parse_event_t::key:
                // Replaces the previous sibling's key; when a nested value closes, the pop brings
                // its parent's key back to the top.
                if (!keys.empty()) keys.back() = parsed.get<std::string>();
                break;
            case json::parse_event_t::value:
                CheckNumber(parsed, keys);
                break;
        }
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), check);
    } catch (const json::exception& e) {
        // A ContentError thrown by the callback is no json::exception, so it passes this catch
        // unchanged.
        throw ContentError(e.what());
    }
}

json ReadJsonFile(const std::filesystem::path& file) {
    // Outside the try, so errors from ReadFile do not get the file name added here.
    const std::string text = ReadFile(file);
    try {
        return ParseJson(text);
    } catch (const ContentError& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

}  // namespace engine::content
