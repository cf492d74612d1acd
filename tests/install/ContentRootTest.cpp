// Which content folder the program takes: the variable, the installed layout, or the build's.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/ContentRoot.h"
#include "services/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The folders give three program directories: bin has a real share/farmrace beside it, lonely/bin
// has nothing, odd/bin has a plain file of that name. The relative path is taken from the
// program's folder, so prefix/bin with ../share/farmrace must come out as prefix/share/farmrace.
// Paths compare element by element without resolving "..", so a result still holding "bin/.."
// would fail.
TEST(ContentRoot, VariableThenInstalledLayoutThenBuildFolder) {
    const testing_services::TempDir prefix;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/farmrace");
    fs::create_directories(prefix / "lonely/bin");
    fs::create_directories(prefix / "odd/bin");
    fs::create_directories(prefix / "odd/share");
    testing_services::WriteFile(prefix / "odd/share/farmrace", "a file, not a folder");
    const fs::path build = "/src/content";
    const fs::path installed = prefix / "share/farmrace";

    struct Case {
        const char* what;
        const char* variable;
        std::optional<fs::path> programDir;
        fs::path expected;
    };
    // The test creates neither /elsewhere nor the build folder, yet expects both back exactly as
    // given; only the installed layout depends on what is on disk.
    const Case cases[] = {
        {"the variable wins over an installed layout", "/elsewhere", prefix / "bin", "/elsewhere"},
        {"an empty variable counts as unset", "", prefix / "bin", installed},
        {"the installed layout beside the program", nullptr, prefix / "bin", installed},
        {"no share/farmrace beside the program", nullptr, prefix / "lonely/bin", build},
        {"a file where the folder should be", nullptr, prefix / "odd/bin", build},
        {"the program's folder unknown", nullptr, std::nullopt, build},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseContentRoot(c.variable, c.programDir, "../share/farmrace", build), c.expected) << c.what;
    }
}

}  // namespace
