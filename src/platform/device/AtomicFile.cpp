/*
 * Replaces data files in one step and keeps damaged ones under another name. A write goes to a
 * temporary file beside the target, is flushed, and is then renamed over it, so a failure on the
 * way leaves the old contents in place. Files set aside get a dated name that is not yet taken.
 * Temporaries left by processes that have ended are recognised by the process id in their name and
 * removed.
 */
#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <cstring>
#include <ctime>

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
    // For "save.json" in process 41 this is "save.json.tmp-41", the form RemoveStaleTemporaries
    // looks for. It stays in the target's directory because rename cannot cross file systems.
    temp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = Why("cannot create", temp);
        return false;
    }
    // Flushed before the rename; otherwise a power cut could leave the final name on a file whose
    // bytes never reached the disk.
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (!written && error) *error = Why("cannot write", temp);
    // Close can still report a failed write. If writing had failed already, the earlier message is
    // kept.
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
    FileReadResult read = ReadRegularFile(file, kMaxDataFileBytes);
    // Assigned on success too, so no text from an earlier call is left in it.
    if (error) *error = read.error;
    return std::move(read.bytes);
}

namespace {

// "<file>.damaged-<date>-<time>", with a number added while that is taken, made by link (which
// never replaces an existing name). With keep, the file also stays under its own name.
std::optional<std::filesystem::path> Aside(const std::filesystem::path& file, bool keep) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path base = file;
    base += std::string(".damaged-") + stamp;
    // A second file set aside within the same second gets "-1", the next "-2". When all 1000 names
    // are taken the result is empty.
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path target = base;
        if (n > 0) target += '-' + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(target, ec)) continue;
        if (::link(file.c_str(), target.c_str()) == 0) {
            // The new name exists before the old one goes, so the bytes have a name at every
            // moment.
            if (!keep) ::unlink(file.c_str());
            PersistPlayerData();
            return target;
        }
        // Another process took the name after the check above; try the next number.
        if (errno == EEXIST) continue;
        // No hard links here: a rename, or for a copy an exclusive copy of the bytes.
        if (!keep) {
            if (::rename(file.c_str(), target.c_str()) == 0) {
                PersistPlayerData();
                return target;
            }
            return std::nullopt;
        }
        if (std::filesystem::copy_file(file, target, ec)) {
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
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        pid_t pid = 0;
        const auto [end, parsed] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        // The rest of the name must be a positive number and nothing else: "save.json.tmp-41x" is
        // left alone. Zero or a negative value would make kill ask about process groups.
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
