#pragma once
// The analytics package: two reports about races. Opened on a file, each report appends one
// JSON line to it:
//   {"event": "game_started", "level": "3", "time": "2024-05-01 14:03:00"}
//   {"event": "game_finished", "completed": true, "score": 1, "level": "3", "time": "..."}

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Analytics {
public:
    // Reports are only kept in memory (Reports()).
    Analytics() = default;
    explicit Analytics(std::filesystem::path file) : file_(std::move(file)) {}

    void ReportGameStarted(std::string_view level);
    void ReportGameFinished(bool completed, int score, std::string_view level);

    // Every report of this run, as the JSON line written for it (without the newline).
    const std::vector<std::string>& Reports() const { return reports_; }
    const std::filesystem::path& File() const { return file_; }

    // The process-wide package; one in memory until one is installed.
    static Analytics& Current();
    static void SetCurrent(std::unique_ptr<Analytics> analytics);

private:
    void Append(std::string line);

    std::filesystem::path file_;
    std::vector<std::string> reports_;
    bool appendFailed_ = false;
};

}  // namespace engine
