/*
 * Keeps typed values in a map in memory and mirrors them to one JSON document. Opening a store on
 * a file runs Load, which has Read turn the text into the map. From then on the getters look only
 * at the map, while Put and DeleteKey change it and call Save, which writes the whole document
 * again. When the original of a damaged or partly usable file cannot be kept aside, the store
 * turns read-only and later changes stay in memory.
 */
#include "platform/device/PreferenceStore.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/device/AtomicFile.h"
#include "platform/device/JsonNumbers.h"
#include "platform/device/Utf8.h"

namespace engine {

// File format:
//   {"int": {"CurrentLevel": 2}, "real": {"Volume": 0.5}, "text": {"PlayerPseudo": "Ann"}}
// JSON has no infinities or NaN, so those reals are written as the texts below.

namespace {

using nlohmann::json;

// A float widens to the JSON number's double without loss, so the cast in RealFromJson gives the
// same float back: 0.1f is written as 0.10000000149011612 and reads as 0.1f.
json RealToJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

// The real a stored value stands for; none for a value out of single precision's range.
std::optional<float> RealFromJson(const json& j) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // The range is checked before narrowing, because casting a double beyond float's range is
        // undefined: 1e39 is refused here.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (!j.is_string()) return std::nullopt;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::nanf("");
    if (s == "Infinity") return INFINITY;
    if (s == "-Infinity") return -INFINITY;
    return std::nullopt;
}

// The JSON reader refuses a whole document for one invalid UTF-8 byte. Texts holding one are
// found first (in the order they appear, keys and values alike); their bytes are replaced so
// that the rest can be read, and the reader then drops those texts.
std::vector<bool> MarkBrokenTexts(std::string& text) {
    // One flag per text in document order: {"text": {"a": "b"}} with a bad byte in the last text
    // gives false, false, true.
    std::vector<bool> broken;
    bool inside = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (!inside) {
            if (c == '"') {
                inside = true;
                broken.push_back(false);
            }
            ++i;
        } else if (c == '\\') {
            // An escape is skipped as a pair, so an escaped quote does not end the text.
            i += 2;
        } else if (c == '"') {
            inside = false;
            ++i;
        } else if (const std::size_t n = utf8::SequenceAt(text, i); n == 0) {
            // One byte replaces one byte, so the length and all later offsets stay as they were.
            text[i] = '?';
            broken.back() = true;
            ++i;
        } else {
            i += n;
        }
    }
    return broken;
}

std::string Quoted(std::string_view key) { return "\"" + utf8::Printable(key) + "\""; }

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Null both for an absent key and for one holding another kind; the getters turn either into the
// default. The pointer leads into values_, so it must not outlive a change to that entry.
template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* v = Find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

// The setters all end here. Both checks come before the map is touched, so a refused call leaves
// the store unchanged.
void PreferenceStore::Put(std::string_view key, Slot value) {
    // Texts must be valid UTF-8, so what is stored is what comes back after a restart, byte for
    // byte: such texts are refused here rather than changed on the way to the file.
    if (!utf8::IsValid(key)) throw std::invalid_argument("preference key " + Quoted(key) + " is not valid UTF-8");
    if (const auto* text = std::get_if<std::string>(&value); text && !utf8::IsValid(*text))
        throw std::invalid_argument("the text for preference key " + Quoted(key) + " is not valid UTF-8");
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // The comparison covers the kind too: int 1 over real 1.0 is a change and is written.
        if (it->second == value) return;  // nothing changes, nothing to write
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    Save();
}

// Takes its own copy of the text because MarkBrokenTexts overwrites bytes in it.
PreferenceStore::Values PreferenceStore::Read(std::string text, std::vector<std::string>& dropped) {
    const std::vector<bool> broken = MarkBrokenTexts(text);
    std::size_t texts = 0;  // texts met so far, as MarkBrokenTexts counted them
    std::vector<std::string> keys;  // the key under which each open object currently is
    const json::parser_callback_t keep = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start: keys.emplace_back(); break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!keys.empty()) keys.pop_back();
                break;
            case json::parse_event_t::key:
                if (!keys.empty()) keys.back() = parsed.get<std::string>();
                // The index moves on for kept and dropped keys alike, to stay level with the
                // flags. Returning false leaves the key and its value out of doc.
                if (texts < broken.size() && broken[texts++]) {
                    dropped.push_back(Quoted(parsed.get<std::string>()) + ": the key is not valid UTF-8");
                    return false;
                }
                break;
            case json::parse_event_t::value:
                // Only string values have a flag, so the kind is tested before the index moves; a
                // number must not use one up.
                if (parsed.is_string() && texts < broken.size() && broken[texts++]) {
                    dropped.push_back(Quoted(keys.empty() ? std::string() : keys.back()) + ": not valid UTF-8");
                    return false;
                }
                break;
        }
        return true;
    };
    // Malformed text, an empty one included, throws here and Load treats the file as damaged,
    // whereas a single unusable value only adds to dropped.
    const json doc = json::parse(text, keep);
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    Values values;
    // The parts come in sorted order (int, real, text), so a key with usable values in two of them
    // keeps the later one.
    for (const auto& [section, entries] : doc.items()) {
        if (section != "int" && section != "real" && section != "text") {
            dropped.push_back("unknown part " + Quoted(section));
            continue;
        }
        if (!entries.is_object()) {
            dropped.push_back("the part " + Quoted(section) + " is not an object");
            continue;
        }
        for (const auto& [key, v] : entries.items()) {
            if (section == "int") {
                if (const auto i = WholeNumberFromJson<std::int32_t>(v)) {
                    values[key] = *i;
                } else {
                    dropped.push_back(Quoted(key) + ": not a 32-bit whole number");
                }
            } else if (section == "real") {
                if (const auto f = RealFromJson(v)) {
                    values[key] = *f;
                } else {
                    dropped.push_back(Quoted(key) + ": not a single-precision real");
                }
            } else if (v.is_string()) {
                values[key] = v.get<std::string>();
            } else {
                dropped.push_back(Quoted(key) + ": not a text");
            }
        }
    }
    return values;
}

void PreferenceStore::Load() {
    RemoveStaleTemporaries(file_);
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(file_, &error);
    if (!text && error.empty()) return;  // no file yet: a first run
    if (text) {
        try {
            std::vector<std::string> dropped;
            // When Read throws, the assignment never happens and values_ stays empty.
            values_ = Read(*text, dropped);
            if (!dropped.empty()) ReportDropped(dropped);
            return;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    // Reached when the file could not be read or its text is no store. With the damaged file out
    // of the way, the next Save can write a new one at the same path.
    movedAside_ = MoveAside(file_);
    if (movedAside_) {
        std::fprintf(stderr, "farmrace: the preference file %s is damaged (%s); kept it as %s and started with defaults\n",
                     file_.c_str(), error.c_str(), movedAside_->c_str());
    } else {
        readOnly_ = true;
        std::fprintf(stderr,
                     "farmrace: the preference file %s is damaged (%s) and cannot be moved aside; "
                     "starting with defaults and leaving it untouched\n",
                     file_.c_str(), error.c_str());
    }
}

void PreferenceStore::ReportDropped(const std::vector<std::string>& dropped) {
    movedAside_ = KeepCopyOfDropped(file_, "preference file", "values", dropped);
    // Without a copy, the next Save would overwrite the only record of the dropped values, so
    // writing is switched off.
    if (!movedAside_) readOnly_ = true;
}

void PreferenceStore::Save() {
    if (file_.empty() || readOnly_) return;
    // The three parts are created up front, so an empty store still writes a complete document.
    json doc = {{"int", json::object()}, {"real", json::object()}, {"text", json::object()}};
    for (const auto& [key, slot] : values_) {
        if (const auto* i = std::get_if<std::int32_t>(&slot)) doc["int"][key] = *i;
        if (const auto* f = std::get_if<float>(&slot)) doc["real"][key] = RealToJson(*f);
        if (const auto* s = std::get_if<std::string>(&slot)) doc["text"][key] = *s;
    }
    std::string error;
    // A failed write leaves values_ as it is, so the next change tries again with everything.
    if (WriteFileAtomically(file_, doc.dump(1, '\t') + "\n", &error)) {
        saveFailed_ = false;
    } else if (!saveFailed_) {
        saveFailed_ = true;  // one message per run of failures, not one per write
        std::fprintf(stderr, "farmrace: preferences not saved: %s\n", error.c_str());
    }
}

PreferenceStore& PreferenceStore::Current() {
    auto& current = CurrentSlot();
    // Also covers SetCurrent with null: the next call here makes a fresh empty store.
    if (!current) current = std::make_unique<PreferenceStore>();
    return *current;
}

// The former store is destroyed here, so a reference taken earlier from Current() must not be used
// afterwards.
void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) { CurrentSlot() = std::move(store); }

}  // namespace engine
