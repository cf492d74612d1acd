#include "platform/device/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/device/LocalClock.h"
#include "platform/device/PersistData.h"

namespace engine {

namespace {

std::unique_ptr<Analytics>& CurrentSlot() {
    static std::unique_ptr<Analytics> current;
    return current;
}

}  // namespace

void Analytics::ReportGameStarted(std::string_view level) {
    nlohmann::ordered_json line = {{"event", "game_started"}, {"level", level}, {"time", LocalClock::Format(LocalClock::Now())}};
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Analytics::ReportGameFinished(bool completed, int score, std::string_view level) {
    nlohmann::ordered_json line = {{"event", "game_finished"},
                                   {"completed", completed},
                                   {"score", score},
                                   {"level", level},
                                   {"time", LocalClock::Format(LocalClock::Now())}};
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

namespace {

// Appends one whole line to the file or nothing: a write cut short (a full disk) is cut back
// off, and a file whose last line lacks its newline gets one first, so no record is ever glued
// to another. False with errno set on failure.
bool AppendLine(const std::filesystem::path& file, std::string line) {
    // Read too: the last byte tells whether the file ends with a newline.
    // Never through a link planted under the name: the records would go to its target.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && !S_ISREG(info.st_mode)) {
        errno = EINVAL;
        ok = false;
    }
    if (ok && info.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') line.insert(line.begin(), '\n');
    }
    if (ok) {
        const ssize_t n = ::write(fd, line.data(), line.size());
        if (n != static_cast<ssize_t>(line.size())) {
            const int why = n < 0 ? errno : ENOSPC;
            // Should this fail too, the next record still starts on a line of its own.
            if (n > 0) {
                [[maybe_unused]] const int cut = ::ftruncate(fd, info.st_size);
            }
            errno = why;
            ok = false;
        }
    }
    const int why = errno;
    if (::close(fd) != 0 && ok) return false;
    errno = why;
    return ok;
}

}  // namespace

void Analytics::Append(std::string line) {
    reports_.push_back(line);
    if (file_.empty()) return;
    line += '\n';
    if (AppendLine(file_, std::move(line))) {
        appendFailed_ = false;
        PersistPlayerData();
    } else if (!appendFailed_) {
        appendFailed_ = true;
        std::fprintf(stderr, "farmrace: analytics not written to %s: %s\n", file_.c_str(), std::strerror(errno));
    }
}

Analytics& Analytics::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_unique<Analytics>();
    return *current;
}

void Analytics::SetCurrent(std::unique_ptr<Analytics> analytics) { CurrentSlot() = std::move(analytics); }

}  // namespace engine
