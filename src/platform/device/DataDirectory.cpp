#include "platform/device/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

std::optional<std::filesystem::path> DefaultDataDirectory() {
    // An XDG path must be absolute to count; a relative one is ignored, as the standard says.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "farmrace";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "farmrace";
    }
    return std::nullopt;
}

bool EnsureDirectory(const std::filesystem::path& dir, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = "cannot use the data directory " + dir.string() + ": " + why;
        return false;
    };
    // Each folder made here is the player's alone (0700), whatever the umask.
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) {
            ::chmod(partial.c_str(), 0700);
        } else if (const int why = errno; why != EEXIST) {
            // The browser's file system answers EINVAL, not EEXIST, for its root.
            std::error_code ignored;
            if (!std::filesystem::is_directory(partial, ignored)) return fail(std::strerror(why));
        }
    }
    // A folder that is a link, or that another user owns, could send the player's files (and
    // what is written to them) anywhere that user or link points.
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0) return fail(std::strerror(errno));
    if (S_ISLNK(info.st_mode)) return fail("it is a symbolic link; give the folder itself");
    if (!S_ISDIR(info.st_mode)) return fail("not a directory");
    if (info.st_uid != ::geteuid()) return fail("it belongs to another user");
    return true;
}

FileLock::FileLock(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            elsewhere_ = true;
            char pid[32] = {};
            const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
            error_ = n > 0 ? "process " + std::string(pid, static_cast<std::size_t>(n)) + " holds " + file.string()
                           : "another process holds " + file.string();
        } else {
            error_ = "cannot lock " + file.string() + ": " + std::strerror(why);
        }
        ::close(fd);
        return;
    }
    // The holder's process number, for the message a second process gives.
    const std::string pid = std::to_string(::getpid());
    // Should this fail, only a second process's message lacks the number; the lock holds.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
