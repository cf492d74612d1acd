#pragma once
// Whole-file writes that a crash cannot tear: the new contents go to a temporary file in the
// same directory, are flushed to the disk, and then renamed over the old file in one step.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces file with contents. On failure the old file is left as it was and error (if given)
// says why. The temporary file has an unpredictable name and is made with O_EXCL | O_NOFOLLOW,
// mode 0600 whatever the umask.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error = nullptr);

// ".damaged-*" copies kept of one file; a new one removes the oldest beyond this.
inline constexpr std::size_t kMaxDamagedCopies = 3;

// The largest data file read: far above what the game writes (a few kilobytes).
inline constexpr std::size_t kMaxDataFileBytes = 1u << 20;

// The whole file, or nothing when it does not exist or cannot be read (error says which). It is
// opened so that it cannot block and never through a symbolic link, and only a regular file
// within kMaxDataFileBytes is read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

// Renames a damaged file to "<name>.damaged-<date>-<time>" (with a number added if that is
// taken) so it is kept for inspection and never written over. The new path, or nothing. A copy
// with the same bytes already kept is used instead of a new one, and at most kMaxDamagedCopies
// are kept (the oldest go).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
// Like MoveAside, but the file stays where it is too: the copy keeps what it holds now.
std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file);

// For a store that dropped some of what `file` held (`kind` "preference file", `items` "values"):
// keeps a copy of the original and says so on stderr with the list of what was dropped. Returns
// the copy, or nothing when none could be kept (the store should then leave the file untouched).
std::optional<std::filesystem::path> KeepCopyOfDropped(const std::filesystem::path& file, const char* kind,
                                                       const char* items, const std::vector<std::string>& dropped);

// Removes "<file>.tmp-PID[-RANDOM]" left by writers killed mid-write whose process no longer runs.
void RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
