#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <charconv>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/core/FileRead.h"

#include "platform/device/PersistData.h"

namespace engine {

namespace {

// Reads errno, so it has to run straight after the failed call, before a close or unlink can
// overwrite it.
std::string Why(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// A write may take only part of the data, so the loop goes on with the rest; one interrupted by a
// signal is tried again.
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

// ".tmp-<pid>-<random>": the process number lets a later start tell a dead writer's leftover.
std::string TemporarySuffix() {
    // The system's entropy for each name, so that seeing one name tells nothing of the next.
    std::random_device device;
    const std::uint64_t random = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    char text[48];
    std::snprintf(text, sizeof text, ".tmp-%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(random));
    return text;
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
    // An unpredictable name made with O_EXCL | O_NOFOLLOW: a link or file planted under it
    // beforehand makes the open fail instead of being written through.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = file;
        temp += TemporarySuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        if (error) *error = Why("cannot create", temp);
        return false;
    }
    // The player's data is theirs alone, whatever the umask.
    bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (!written && error) *error = Why("cannot write", temp);
    if (::close(fd) != 0 && written) {
        if (error) *error = Why("cannot write", temp);
        written = false;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    // rename replaces whatever is under the name, a link included, and never follows it.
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
    FileReadResult read = ReadRegularFile(file, kMaxDataFileBytes, false);
    if (error) *error = read.error;
    return std::move(read.bytes);
}

namespace {

// The names of file's damaged copies, oldest first (the stamps sort by time).
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".damaged-";
    std::vector<std::filesystem::path> copies;
    std::error_code ec;
    std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix)) copies.push_back(it->path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// A new file holding bytes, made only if nothing (not even a link) is under the name yet.
bool WriteNewFile(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

// "<file>.damaged-<date>-<time>", with a number added while that is taken, made by link (which
// never replaces an existing name). With keep, the file also stays under its own name. A file
// already kept with the same bytes is not kept twice, and only the newest kMaxDamagedCopies are
// kept, so a bad value that stays does not fill the folder one start after another.
std::optional<std::filesystem::path> Aside(const std::filesystem::path& file, bool keep) {
    const std::optional<std::string> bytes = ReadWholeFile(file);
    std::vector<std::filesystem::path> copies = DamagedCopies(file);
    for (const auto& copy : copies) {
        if (bytes && ReadWholeFile(copy) == bytes) {
            if (!keep) ::unlink(file.c_str());
            return copy;
        }
    }
    for (std::size_t oldest = 0; copies.size() - oldest >= kMaxDamagedCopies; ++oldest) ::unlink(copies[oldest].c_str());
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
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
        if (::link(file.c_str(), target.c_str()) == 0) {
            if (!keep) ::unlink(file.c_str());
            PersistPlayerData();
            return target;
        }
        if (errno == EEXIST) continue;
        // No hard links here: a rename, or for a copy an exclusive copy of the bytes.
        if (!keep) {
            if (::rename(file.c_str(), target.c_str()) == 0) {
                PersistPlayerData();
                return target;
            }
            return std::nullopt;
        }
        if (bytes && WriteNewFile(target, *bytes)) {
            PersistPlayerData();
            return target;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) { return Aside(file, false); }

// The copy is usually a hard link to the same bytes, so writing into the file in place would
// change both. WriteFileAtomically puts a new file under the name and leaves the copy as it was.
std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file) { return Aside(file, true); }

void RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // "<pid>" (older versions) or "<pid>-<random>".
        std::string_view digits = std::string_view(name).substr(prefix.size());
        digits = digits.substr(0, digits.find('-'));
        pid_t pid = 0;
        const auto [end, parsed] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        if (parsed != std::errc() || end != digits.data() + digits.size() || pid <= 0) continue;
        // EPERM: the process runs under another user; only one that is gone leaves it stale.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

// Only reports and copies; the file itself is not changed. An empty result means no copy exists,
// and the message then promises that the original stays untouched, so the caller must not write
// over it.
std::optional<std::filesystem::path> KeepCopyOfDropped(const std::filesystem::path& file, const char* kind,
                                                       const char* items, const std::vector<std::string>& dropped) {
    std::string list;
    for (const std::string& d : dropped) list += (list.empty() ? "" : "; ") + d;
    auto copy = KeepCopy(file);
    if (copy) {
        std::fprintf(stderr,
                     "farmrace: the %s %s holds %s that cannot be used (%s); dropped them, kept the others, and kept "
                     "the original as %s\n",
                     kind, file.c_str(), items, list.c_str(), copy->c_str());
    } else {
        std::fprintf(stderr,
                     "farmrace: the %s %s holds %s that cannot be used (%s) and no copy of it can be kept; using the "
                     "others and leaving it untouched\n",
                     kind, file.c_str(), items, list.c_str());
    }
    return copy;
}

}  // namespace engine
