#include "platform/device/Analytics.h"

#include <fcntl.h>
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

void Analytics::Append(std::string line) {
    reports_.push_back(line);
    if (file_.empty()) return;
    line += '\n';
    // One write of a whole line on an O_APPEND file: lines never interleave or half-land
    // among earlier ones, even with two processes on one file.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    const int writeErrno = errno;
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok) {
        appendFailed_ = false;
        PersistPlayerData();
    } else if (!appendFailed_) {
        appendFailed_ = true;
        std::fprintf(stderr, "farmrace: analytics not written to %s: %s\n", file_.c_str(), std::strerror(writeErrno));
    }
}

Analytics& Analytics::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_unique<Analytics>();
    return *current;
}

void Analytics::SetCurrent(std::unique_ptr<Analytics> analytics) { CurrentSlot() = std::move(analytics); }

}  // namespace engine
