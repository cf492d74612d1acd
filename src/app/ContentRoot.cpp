#include "app/ContentRoot.h"

#include <array>
#include <cstdlib>
#include <system_error>

// The build passes the layouts relative to the installed program's folder (cmake/Install.cmake),
// and the browser build the path its content is packed at.
#ifndef FARMRACE_CONTENT_FROM_BIN
#define FARMRACE_CONTENT_FROM_BIN "../share/farmrace/content"
#endif
#ifndef FARMRACE_CONTENT_FROM_GAMES
#define FARMRACE_CONTENT_FROM_GAMES "../share/games/farmrace"
#endif
#ifndef FARMRACE_CONTENT_DIR
#define FARMRACE_CONTENT_DIR "content"
#endif

namespace {

// The folder of the running program, through the link Linux keeps for it; none elsewhere, nor
// in the browser, whose content is packed at a fixed path.
std::optional<std::filesystem::path> ProgramDirectory() {
#ifdef __EMSCRIPTEN__
    return std::nullopt;
#endif
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return std::nullopt;
    return self.parent_path();
}

}  // namespace

std::filesystem::path ChooseContentRoot(const char* variable, const std::optional<std::filesystem::path>& programDir,
                                        std::span<const std::filesystem::path> fromProgram,
                                        const std::filesystem::path& fallback) {
    if (variable && *variable) return variable;
    if (!programDir || fromProgram.empty()) return fallback;
    for (const std::filesystem::path& relative : fromProgram) {
        std::filesystem::path installed = (*programDir / relative).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return (*programDir / fromProgram.front()).lexically_normal();
}

std::filesystem::path ContentRoot() {
    static const std::array<std::filesystem::path, 2> layouts = {FARMRACE_CONTENT_FROM_BIN,
                                                                  FARMRACE_CONTENT_FROM_GAMES};
    return ChooseContentRoot(std::getenv("FARMRACE_CONTENT"), ProgramDirectory(), layouts, FARMRACE_CONTENT_DIR);
}
