#include "app/ContentRoot.h"

#include <cstdlib>
#include <system_error>

// The build passes both: the content folder of the source tree, and the installed content
// folder relative to the installed program's folder.
#ifndef FARMRACE_CONTENT_DIR
#define FARMRACE_CONTENT_DIR "content"
#endif
#ifndef FARMRACE_INSTALLED_CONTENT
#define FARMRACE_INSTALLED_CONTENT "../share/farmrace"
#endif

namespace {

// The folder of the running program, through the link Linux keeps for it; none elsewhere.
std::optional<std::filesystem::path> ProgramDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return std::nullopt;
    return self.parent_path();
}

}  // namespace

std::filesystem::path ChooseContentRoot(const char* variable, const std::optional<std::filesystem::path>& programDir,
                                        const std::filesystem::path& installedFromProgram,
                                        const std::filesystem::path& buildContent) {
    if (variable && *variable) return variable;
    if (programDir) {
        const std::filesystem::path installed = (*programDir / installedFromProgram).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return buildContent;
}

std::filesystem::path ContentRoot() {
    return ChooseContentRoot(std::getenv("FARMRACE_CONTENT"), ProgramDirectory(), FARMRACE_INSTALLED_CONTENT,
                             FARMRACE_CONTENT_DIR);
}
