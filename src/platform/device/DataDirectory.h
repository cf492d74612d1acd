#pragma once
// Where the player's lasting data lives: preferences, reminders, analytics.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// $XDG_DATA_HOME/farmrace, else ~/.local/share/farmrace; nothing when neither is known.
std::optional<std::filesystem::path> DefaultDataDirectory();

// Creates dir (and its parents) when missing, each 0700. False, with error set, when it cannot,
// or when dir is a symbolic link or belongs to another user.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error);

// An exclusive lock on a file, held while the object lives and dropped by the system when the
// process ends in any way (kill -9 included), so a lock is never left behind.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Not held because another process (or another FileLock) holds it.
    bool HeldElsewhere() const { return elsewhere_; }
    // Why it is not held; for HeldElsewhere, names the holder's process when known.
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    bool elsewhere_ = false;
    std::string error_;
};

}  // namespace engine
