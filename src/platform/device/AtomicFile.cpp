#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/device/PersistData.h"

namespace engine {

namespace {

std::string Why(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power cut; a failure here loses nothing already written.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error) {
    // One temporary name per process, so two processes on one directory never share it.
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = Why("cannot create", temp);
        return false;
    }
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (!written && error) *error = Why("cannot write", temp);
    if (::close(fd) != 0 && written) {
        if (error) *error = Why("cannot write", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        if (error) *error = Why("cannot replace", file);
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(file.parent_path());
    PersistPlayerData();
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = std::filesystem::exists(file) ? Why("cannot read", file) : std::string();
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        if (error) *error = Why("cannot read", file);
        return std::nullopt;
    }
    return std::move(out).str();
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path base = file;
    base += std::string(".damaged-") + stamp;
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path target = base;
        if (n > 0) target += '-' + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(target, ec)) continue;
        // link + unlink instead of rename, so an existing name is never replaced.
        if (::link(file.c_str(), target.c_str()) == 0) {
            ::unlink(file.c_str());
            PersistPlayerData();
            return target;
        }
        if (errno == EEXIST) continue;
        if (::rename(file.c_str(), target.c_str()) == 0) {
            PersistPlayerData();
            return target;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
