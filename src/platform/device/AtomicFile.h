#pragma once
// Whole-file writes that a crash cannot tear: the new contents go to a temporary file in the
// same directory, are flushed to the disk, and then renamed over the old file in one step.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces file with contents. On failure the old file is left as it was and error (if given)
// says why.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error = nullptr);

// The whole file, or nothing when it does not exist or cannot be read (error says which).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

// Renames a damaged file to "<name>.damaged-<date>-<time>" (with a number added if that is
// taken) so it is kept for inspection and never written over. The new path, or nothing.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

}  // namespace engine
