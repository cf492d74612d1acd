#pragma once
// Where the player's lasting data lives: preferences, reminders, analytics.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// $XDG_DATA_HOME/farmrace, else ~/.local/share/farmrace; nothing when neither is known.
std::optional<std::filesystem::path> DefaultDataDirectory();

// Creates dir (and its parents) when missing. False, with error set, when it cannot.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error);

}  // namespace engine
