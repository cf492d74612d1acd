#pragma once
// Where the program finds its content: the FARMRACE_CONTENT variable when set, else the first
// installed layout found beside the program (bin/ next to share/farmrace/content, games/ next to
// share/games/farmrace; the build folder mirrors the first). No build path is kept in the
// program, so the installed one never reads the source tree it was built from.

#include <filesystem>
#include <optional>
#include <span>

// The choice itself. `programDir` is where the running program lies, when that is known;
// `fromProgram` lists the layouts relative to it. When none is there, the first is named, so
// that the message about missing content says where it was looked for; `fallback` is for a
// program that cannot know its own folder (the browser's, whose content is packed at a path).
std::filesystem::path ChooseContentRoot(const char* variable, const std::optional<std::filesystem::path>& programDir,
                                        std::span<const std::filesystem::path> fromProgram,
                                        const std::filesystem::path& fallback);

// The choice for this process: its environment, its own file and the layouts of this build.
std::filesystem::path ContentRoot();
