// Reading the preference file: {"int": {...}, "real": {...}, "text": {...}}.
//
// The reader goes through the document's events itself instead of building the document first,
// so that nothing the file repeats can hide a value given once: a part given twice is read key
// by key into the same values, and a key given twice (in one part or in two) is reported, the
// last usable value it is given counting. One bad value costs that value alone: a number too
// large for any type (1e400), broken UTF-8 in a text, a value of the wrong kind.

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/device/PreferenceStore.h"
#include "platform/device/Utf8.h"

namespace engine {

namespace {

using nlohmann::json;

std::string Quoted(std::string_view key) { return "\"" + utf8::Printable(key) + "\""; }

bool IsNumberByte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The JSON reader refuses a whole document for one invalid UTF-8 byte or one number beyond a
// double. Texts holding such a byte are found first (in the order they appear, keys and values
// alike) and their bytes replaced so that the rest can be read; the reader then drops those
// texts. Such a number becomes null, which no part accepts.
std::vector<bool> MarkBrokenTexts(std::string& text) {
    std::vector<bool> broken;
    bool inside = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (!inside) {
            if (c == '"') {
                inside = true;
                broken.push_back(false);
                ++i;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                std::size_t end = i;
                while (end < text.size() && IsNumberByte(text[end])) ++end;
                const std::string number = text.substr(i, end - i);
                errno = 0;
                const double value = std::strtod(number.c_str(), nullptr);
                // Such a number has at least five bytes ("1e400"): its place takes "null" and spaces.
                if (errno == ERANGE && std::isinf(value) && end - i >= 4)
                    text.replace(i, end - i, "null" + std::string(end - i - 4, ' '));
                i = end;
            } else {
                ++i;
            }
        } else if (c == '\\') {
            i += 2;
        } else if (c == '"') {
            inside = false;
            ++i;
        } else if (const std::size_t n = utf8::SequenceAt(text, i); n == 0) {
            text[i] = '?';
            broken.back() = true;
            ++i;
        } else {
            i += n;
        }
    }
    return broken;
}

// Reads the document event by event into values.
enum class Part { Int, Real, Text, Unknown };
template <class Values>
struct Reader : json::json_sax_t {
    const std::vector<bool>& broken;
    std::vector<std::string>& dropped;
    Values values;
    std::set<std::string, std::less<>> seen;      // keys met so far, in any part
    std::set<std::string, std::less<>> repeated;  // keys already reported as given twice
    std::size_t texts = 0;                        // texts met so far, as MarkBrokenTexts counted them
    int depth = 0;                                // 1 in the document, 2 in a part
    int skip = 0;                                 // the depth of a value being skipped, or 0
    Part part = Part::Unknown;
    std::string name;  // the key being read
    bool keyBroken = false;
    bool topSeen = false;

    Reader(const std::vector<bool>& b, std::vector<std::string>& d) : broken(b), dropped(d) {}

    bool NextTextBroken() { return texts < broken.size() && broken[texts++]; }

    // A value of a part's key: kept when usable, the key's earlier value otherwise.
    template <class Value>
    void Put(std::optional<Value> value, const char* kind) {
        if (keyBroken) return;
        if (!seen.insert(name).second && repeated.insert(name).second)
            dropped.push_back(Quoted(name) + ": given more than once; the last usable value counts");
        if (value) {
            values[name] = std::move(*value);
        } else {
            dropped.push_back(Quoted(name) + ": not " + kind);
        }
    }

    // A scalar at the depth it appears. False stops the reader (never: bad values are dropped).
    bool Scalar(std::optional<std::int32_t> whole, std::optional<float> real, std::optional<std::string> str) {
        if (!topSeen) throw std::runtime_error("not a JSON object");
        if (skip) return true;
        if (depth == 1) {
            dropped.push_back("the part " + Quoted(name) + " is not an object");
        } else if (part == Part::Int) {
            Put(whole, "a 32-bit whole number");
        } else if (part == Part::Real) {
            Put(real, "a single-precision real");
        } else if (part == Part::Text) {
            Put(std::move(str), "a text");
        }
        return true;
    }

    static std::optional<float> Real(double d) {
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    // A whole number given as a real (5.0) is that number.
    static std::optional<std::int32_t> Whole(double d) {
        if (!(d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max()) ||
            d != std::floor(d))
            return std::nullopt;
        return static_cast<std::int32_t>(d);
    }

    bool null() override { return Scalar(std::nullopt, std::nullopt, std::nullopt); }
    bool boolean(bool) override { return Scalar(std::nullopt, std::nullopt, std::nullopt); }
    bool number_integer(json::number_integer_t i) override {
        const bool fits = i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
        return Scalar(fits ? std::optional<std::int32_t>(static_cast<std::int32_t>(i)) : std::nullopt,
                      Real(static_cast<double>(i)), std::nullopt);
    }
    bool number_unsigned(json::number_unsigned_t u) override {
        const bool fits = u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        return Scalar(fits ? std::optional<std::int32_t>(static_cast<std::int32_t>(u)) : std::nullopt,
                      Real(static_cast<double>(u)), std::nullopt);
    }
    bool number_float(json::number_float_t d, const json::string_t&) override {
        return Scalar(Whole(d), Real(d), std::nullopt);
    }
    bool string(json::string_t& s) override {
        const bool bad = NextTextBroken();
        if (bad && !skip && depth == 2 && !keyBroken) {
            dropped.push_back(Quoted(name) + ": not valid UTF-8");
            return true;
        }
        // "NaN" and the infinities are how the real part writes what JSON cannot hold.
        std::optional<float> real;
        if (s == "NaN") real = std::nanf("");
        if (s == "Infinity") real = INFINITY;
        if (s == "-Infinity") real = -INFINITY;
        return Scalar(std::nullopt, real, std::move(s));
    }
    bool binary(json::binary_t&) override { return Scalar(std::nullopt, std::nullopt, std::nullopt); }

    bool Open(bool object) {
        if (depth == 0) {
            if (!object) throw std::runtime_error("not a JSON object");
            topSeen = true;
        } else if (!skip) {
            if (depth == 1 && object && part != Part::Unknown) {
                // a part: read key by key, also when it was given before
            } else if (depth == 1) {
                dropped.push_back(part == Part::Unknown && object ? "unknown part " + Quoted(name)
                                                                  : "the part " + Quoted(name) + " is not an object");
                skip = depth + 1;
            } else {
                Put(std::optional<std::int32_t>(), part == Part::Text ? "a text"
                                                   : part == Part::Real ? "a single-precision real"
                                                                        : "a 32-bit whole number");
                skip = depth + 1;
            }
        }
        ++depth;
        return true;
    }
    bool Close() {
        if (skip == depth) skip = 0;
        --depth;
        return true;
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }

    bool key(json::string_t& k) override {
        const bool bad = NextTextBroken();
        if (skip) return true;
        name = k;
        keyBroken = bad;
        if (depth == 1) {
            part = bad ? Part::Unknown : k == "int" ? Part::Int : k == "real" ? Part::Real : k == "text" ? Part::Text : Part::Unknown;
        } else if (bad) {
            dropped.push_back(Quoted(k) + ": the key is not valid UTF-8");
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw std::runtime_error(e.what());
    }
};

}  // namespace

PreferenceStore::Values PreferenceStore::Read(std::string text, std::vector<std::string>& dropped) {
    const std::vector<bool> broken = MarkBrokenTexts(text);

    Reader<Values> reader(broken, dropped);
    json::sax_parse(text, &reader);
    if (!reader.topSeen) throw std::runtime_error("not a JSON object");
    return std::move(reader.values);
}

}  // namespace engine
