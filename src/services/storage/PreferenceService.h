#pragma once
// Typed front of the device's preference store (integer, real and text slots). The type of the
// value alone picks, at compile time, the slot and the conversion both ways:
//
//   bool                         integer  1 or 0; read as "not 0"
//   std::int16_t                 integer  widened; read back narrowed
//   std::int32_t                 integer  as is
//   float                        real     as is
//   double                       real     rounded to single precision
//   long double                  real     rounded to single precision (the decimal number:
//                                         the language has no decimal type)
//   std::chrono::system_clock::time_point
//                                text     "2024-05-01 14:03:07 +0200": local time, four-digit
//                                         year and the zone's offset, so every time point
//                                         comes back exactly (whole seconds). The culture's
//                                         "%x %X" of earlier versions is still read, but it is
//                                         no longer written: in the C locale its year has two
//                                         digits, so 1950 read back as 2050.
//   any signed 64-bit integer    text     decimal digits (std::int64_t, long long, and long
//                                         where it has 64 bits: the row goes by size and
//                                         signedness, not by the type's name)
//   std::string, std::optional<std::string>
//                                text     an absent text is the empty text
//   anything else                text     its JSON (nlohmann to_json / from_json); the default
//                                         is never used
//
// Neither call asks the store to write to lasting storage; that is the store's own concern.
// Nothing is caught: a failing conversion reaches the caller.

#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/device/PreferenceStore.h"

namespace Tamwick::Storage {

// Stored text that cannot be read back as the type asked for.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One specialisation per row of the table above; the primary template is the JSON row.
template <class T, class Enable = void>
struct PreferenceEncoding;

template <class T>
inline constexpr bool kIsSigned64 = std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8;

class PreferenceService {
public:
    PreferenceService() = delete;

    template <class T>
    static T Get(std::string_view key, T defaultValue) {
        return PreferenceEncoding<std::remove_cvref_t<T>>::Get(engine::PreferenceStore::Current(), key, defaultValue);
    }

    template <class T>
    static void Set(std::string_view key, const T& value) {
        PreferenceEncoding<std::decay_t<T>>::Set(engine::PreferenceStore::Current(), key, value);
    }
};

// --- the integer slot

template <>
struct PreferenceEncoding<bool> {
    static bool Get(const engine::PreferenceStore& s, std::string_view key, bool d) { return s.GetInt(key, d ? 1 : 0) != 0; }
    static void Set(engine::PreferenceStore& s, std::string_view key, bool v) { s.SetInt(key, v ? 1 : 0); }
};

template <>
struct PreferenceEncoding<std::int16_t> {
    static std::int16_t Get(const engine::PreferenceStore& s, std::string_view key, std::int16_t d) {
        return static_cast<std::int16_t>(s.GetInt(key, d));
    }
    static void Set(engine::PreferenceStore& s, std::string_view key, std::int16_t v) { s.SetInt(key, v); }
};

template <>
struct PreferenceEncoding<std::int32_t> {
    static std::int32_t Get(const engine::PreferenceStore& s, std::string_view key, std::int32_t d) { return s.GetInt(key, d); }
    static void Set(engine::PreferenceStore& s, std::string_view key, std::int32_t v) { s.SetInt(key, v); }
};

// --- the real slot

template <class Real>
struct RealEncoding {
    static Real Get(const engine::PreferenceStore& s, std::string_view key, Real d) {
        return static_cast<Real>(s.GetFloat(key, static_cast<float>(d)));
    }
    static void Set(engine::PreferenceStore& s, std::string_view key, Real v) { s.SetFloat(key, static_cast<float>(v)); }
};

template <>
struct PreferenceEncoding<float> : RealEncoding<float> {};
template <>
struct PreferenceEncoding<double> : RealEncoding<double> {};
template <>
struct PreferenceEncoding<long double> : RealEncoding<long double> {};

// --- the text slot

template <>
struct PreferenceEncoding<std::chrono::system_clock::time_point> {
    using TimePoint = std::chrono::system_clock::time_point;
    static std::string Format(TimePoint t);
    static TimePoint Parse(const std::string& text);  // FormatError when it does not read
    static TimePoint Get(const engine::PreferenceStore& s, std::string_view key, TimePoint d) {
        return Parse(s.GetString(key, Format(d)));
    }
    static void Set(engine::PreferenceStore& s, std::string_view key, TimePoint v) { s.SetString(key, Format(v)); }
};

// Decimal digits of a signed 64-bit integer; FormatError when the text is anything else.
std::int64_t ParseInt64(const std::string& text);

template <class T>
struct PreferenceEncoding<T, std::enable_if_t<kIsSigned64<T>>> {
    static std::string Format(T v) { return std::to_string(static_cast<std::int64_t>(v)); }
    static T Parse(const std::string& text) { return static_cast<T>(ParseInt64(text)); }
    static T Get(const engine::PreferenceStore& s, std::string_view key, T d) { return Parse(s.GetString(key, Format(d))); }
    static void Set(engine::PreferenceStore& s, std::string_view key, T v) { s.SetString(key, Format(v)); }
};

template <>
struct PreferenceEncoding<std::string> {
    static std::string Get(const engine::PreferenceStore& s, std::string_view key, const std::string& d) {
        return s.GetString(key, d);
    }
    static void Set(engine::PreferenceStore& s, std::string_view key, std::string_view v) { s.SetString(key, std::string(v)); }
};

// Text that may be absent: an absent default reads as the empty text, an absent value is
// written as the empty text; what comes back is always a text.
template <>
struct PreferenceEncoding<std::optional<std::string>> {
    static std::optional<std::string> Get(const engine::PreferenceStore& s, std::string_view key,
                                          const std::optional<std::string>& d) {
        return s.GetString(key, d ? *d : std::string());
    }
    static void Set(engine::PreferenceStore& s, std::string_view key, const std::optional<std::string>& v) {
        s.SetString(key, v.value_or(std::string()));
    }
};

// Literals and views are texts when written (so Set(key, "Ann") stores Ann, not "\"Ann\"").
template <>
struct PreferenceEncoding<const char*> {
    static void Set(engine::PreferenceStore& s, std::string_view key, const char* v) { s.SetString(key, v ? v : ""); }
};
template <>
struct PreferenceEncoding<char*> : PreferenceEncoding<const char*> {};
template <>
struct PreferenceEncoding<std::string_view> {
    static void Set(engine::PreferenceStore& s, std::string_view key, std::string_view v) { s.SetString(key, std::string(v)); }
};

// --- every other type: its JSON in the text slot

template <class T>
struct IsNullable : std::false_type {};
template <class U>
struct IsNullable<std::shared_ptr<U>> : std::true_type {
    using Inner = U;
    static std::shared_ptr<U> Make(U value) { return std::make_shared<U>(std::move(value)); }
};
template <class U>
struct IsNullable<std::optional<U>> : std::true_type {
    using Inner = U;
    static std::optional<U> Make(U value) { return std::optional<U>(std::move(value)); }
};

template <class T, class>
struct PreferenceEncoding {
    static T Get(const engine::PreferenceStore& s, std::string_view key, const T&) {
        const std::string text = s.GetString(key);
        if (text.empty()) {
            // Nothing stored: a nullable type reads as empty, a plain value has nothing to be.
            if constexpr (IsNullable<T>::value) {
                return T{};
            } else {
                throw FormatError("no JSON value under the preference key \"" + std::string(key) + "\"");
            }
        }
        return FromJson(nlohmann::json::parse(text));
    }
    static void Set(engine::PreferenceStore& s, std::string_view key, const T& value) {
        s.SetString(key, ToJson(value).dump());
    }

private:
    static nlohmann::json ToJson(const T& value) {
        if constexpr (IsNullable<T>::value) {
            return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
        } else {
            return nlohmann::json(value);
        }
    }
    static T FromJson(const nlohmann::json& j) {
        if constexpr (IsNullable<T>::value) {
            if (j.is_null()) return T{};
            using Nullable = IsNullable<T>;
            return Nullable::Make(j.get<typename Nullable::Inner>());
        } else {
            return j.get<T>();
        }
    }
};

}  // namespace Tamwick::Storage
