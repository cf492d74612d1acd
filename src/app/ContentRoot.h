#pragma once
// Where the program finds its content: the FARMRACE_CONTENT variable when set, else the
// installed layout beside the program (bin/farmrace next to share/farmrace), else the source
// tree it was built from.

#include <filesystem>
#include <optional>

// The choice itself; `programDir` is where the running program lies, when that is known.
std::filesystem::path ChooseContentRoot(const char* variable, const std::optional<std::filesystem::path>& programDir,
                                        const std::filesystem::path& installedFromProgram,
                                        const std::filesystem::path& buildContent);

// The choice for this process: its environment, its own file and this build's paths.
std::filesystem::path ContentRoot();
