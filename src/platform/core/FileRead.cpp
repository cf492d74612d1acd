#include "platform/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Reason(const std::filesystem::path& file, const char* what) { return file.string() + ": " + what; }

}  // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& file, std::size_t limit, bool followLinks) {
    FileReadResult result;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ENOENT) {
            result.missing = true;
        } else {
            result.errorNumber = errno;
            result.error = Reason(file, errno == ELOOP && !followLinks ? "a symbolic link, not the file itself"
                                                                       : std::strerror(errno));
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.errorNumber = errno;
        result.error = Reason(file, std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        result.error = Reason(file, "not a regular file");
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        result.error = Reason(file, ("larger than " + std::to_string(limit) + " bytes").c_str());
    } else {
        std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t got = 0;
        // A file that grows while it is read is cut at its size when opened, never past the limit.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.errorNumber = errno;
                result.error = Reason(file, std::strerror(errno));
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (result.error.empty()) {
            bytes.resize(got);
            result.bytes = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

}  // namespace engine
