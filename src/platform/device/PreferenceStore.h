#pragma once
// The device's key/value preference store: integer, real and text slots under text keys.
//
// One key holds one slot; writing a key replaces whatever it held, of any kind. Reading a key
// with another kind than it holds gives the caller's default. A store opened on a file keeps
// all its values in one JSON file and writes that file through on every change, atomically,
// so a value that was set survives an exit or a crash. A damaged or unreadable file is moved
// aside (one message) and the store starts empty; a readable file with some values that cannot
// be used (wrong kind, out of range, broken UTF-8) keeps the others, drops those with one
// message, and a copy of the original is kept aside. Keys and texts are UTF-8: Set refuses
// anything else (std::invalid_argument) and stores nothing.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    // A store that lives in memory only: what the game uses when no data directory is set.
    PreferenceStore() = default;
    // A store kept in file (created on the first write if missing).
    explicit PreferenceStore(std::filesystem::path file);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    void SetInt(std::string_view key, std::int32_t value);
    float GetFloat(std::string_view key, float defaultValue) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // The empty text when the key is absent.
    std::string GetString(std::string_view key) const { return GetString(key, {}); }
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // The file behind the store; empty for a store in memory.
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file was moved (or a copy of one with unusable values kept) when the store
    // was opened, if it was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

    // The process-wide store the game's services read and write. Until one is installed it is
    // an empty store in memory, so nothing touches the user's files by accident.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);

private:
    using Slot = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Slot, std::less<>>;

    // The usable values of a file's text; what cannot be used is named in dropped. Throws when
    // the text is no store at all.
    static Values Read(std::string text, std::vector<std::string>& dropped);

    template <class T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Slot value);
    void Load();
    void Save();

    std::filesystem::path file_;
    Values values_;
    std::optional<std::filesystem::path> movedAside_;
    // Set when the file could neither be read nor moved aside: writing would destroy it.
    bool readOnly_ = false;
    bool saveFailed_ = false;  // the last write failed; its message has been printed
};

}  // namespace engine
