#include "platform/device/PreferenceStore.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/device/DataFile.h"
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

void PreferenceStore::Load() {
    const DataFileLoad load = LoadDataFile(file_, "preference file", "defaults", "values", false,
                                           [this](const std::string& text) {
                                               Dropped dropped;
                                               values_ = Read(text, dropped);
                                               return dropped;
                                           });
    readOnly_ = load.readOnly;
    movedAside_ = load.movedAside;
    if (load.rewrite) Save();
}

void PreferenceStore::Save() {
    if (file_.empty() || readOnly_) return;
    json doc = {{"int", json::object()}, {"real", json::object()}, {"text", json::object()}};
    for (const auto& [key, slot] : values_) {
        if (const auto* i = std::get_if<std::int32_t>(&slot)) doc["int"][key] = *i;
        if (const auto* f = std::get_if<float>(&slot)) doc["real"][key] = RealToJson(*f);
        if (const auto* s = std::get_if<std::string>(&slot)) doc["text"][key] = *s;
    }
    std::string error;
    if (WriteDataFile(file_, doc.dump(1, '\t') + "\n", &error)) {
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
