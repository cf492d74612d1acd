#include "platform/device/PreferenceStore.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/device/AtomicFile.h"

namespace engine {

// File format:
//   {"int": {"CurrentLevel": 2}, "real": {"Volume": 0.5}, "text": {"PlayerPseudo": "Ann"}}
// JSON has no infinities or NaN, so those reals are written as the texts below.

namespace {

using nlohmann::json;

json RealToJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

float RealFromJson(const json& j) {
    if (j.is_number()) return j.get<float>();
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::nanf("");
    if (s == "Infinity") return INFINITY;
    if (s == "-Infinity") return -INFINITY;
    throw std::runtime_error("not a real: " + s);
}

std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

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

void PreferenceStore::Put(std::string_view key, Slot value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;  // nothing changes, nothing to write
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    Save();
}

void PreferenceStore::Load() {
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(file_, &error);
    if (!text && error.empty()) return;  // no file yet: a first run
    if (text) {
        try {
            const json doc = json::parse(*text);
            std::map<std::string, Slot, std::less<>> loaded;
            for (const auto& [key, v] : doc.at("int").items()) loaded[key] = v.get<std::int32_t>();
            for (const auto& [key, v] : doc.at("real").items()) loaded[key] = RealFromJson(v);
            for (const auto& [key, v] : doc.at("text").items()) loaded[key] = v.get<std::string>();
            values_ = std::move(loaded);
            return;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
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

void PreferenceStore::Save() {
    if (file_.empty() || readOnly_) return;
    json doc = {{"int", json::object()}, {"real", json::object()}, {"text", json::object()}};
    for (const auto& [key, slot] : values_) {
        if (const auto* i = std::get_if<std::int32_t>(&slot)) doc["int"][key] = *i;
        if (const auto* f = std::get_if<float>(&slot)) doc["real"][key] = RealToJson(*f);
        if (const auto* s = std::get_if<std::string>(&slot)) doc["text"][key] = *s;
    }
    std::string error;
    // Texts typed by the player may hold broken UTF-8; keep them rather than fail the write.
    if (WriteFileAtomically(file_, doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n", &error)) {
        saveFailed_ = false;
    } else if (!saveFailed_) {
        saveFailed_ = true;  // one message per run of failures, not one per write
        std::fprintf(stderr, "farmrace: preferences not saved: %s\n", error.c_str());
    }
}

PreferenceStore& PreferenceStore::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_unique<PreferenceStore>();
    return *current;
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) { CurrentSlot() = std::move(store); }

}  // namespace engine
