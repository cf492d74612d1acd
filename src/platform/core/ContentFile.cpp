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

namespace {

// Builds the document with the library's own tree builder and checks depth and numbers on the
// way. The library's callback parser is not used: at every closed object it walks all of its
// parent's elements, so a list of n objects cost n squared steps (200,000 children took minutes).
class CheckedBuilder {
public:
    explicit CheckedBuilder(json& result) : tree_(result, true) {}

    bool null() { return tree_.null(); }
    bool boolean(bool v) { return tree_.boolean(v); }
    bool number_integer(json::number_integer_t v) { CheckNumber(json(v), keys_); return tree_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { CheckNumber(json(v), keys_); return tree_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        CheckNumber(json(v), keys_);
        return tree_.number_float(v, text);
    }
    bool string(json::string_t& v) { return tree_.string(v); }
    bool binary(json::binary_t& v) { return tree_.binary(v); }
    bool start_object(std::size_t n) { Enter(); return tree_.start_object(n); }
    bool key(json::string_t& k) {
        keys_.back() = k;
        return tree_.key(k);
    }
    bool end_object() { keys_.pop_back(); return tree_.end_object(); }
    bool start_array(std::size_t n) { Enter(); return tree_.start_array(n); }
    bool end_array() { keys_.pop_back(); return tree_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        return tree_.parse_error(position, token, e);
    }

private:
    void Enter() {
        if (static_cast<int>(keys_.size()) >= kMaxDepth)
            throw ContentError("nested deeper than " + std::to_string(kMaxDepth) + " levels at " + PathOf(keys_));
        keys_.emplace_back();
    }

    nlohmann::detail::json_sax_dom_parser<json> tree_;
    std::vector<std::string> keys_;  // one entry per open object or list
};

}  // namespace

json ParseJson(std::string_view text) {
    json result;
    CheckedBuilder builder(result);
    try {
        json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json::exception& e) {
        throw ContentError(e.what());
    }
    return result;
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
