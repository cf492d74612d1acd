// Which content folder the program takes: the variable, an installed layout, or where the first
// layout would be.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>

#include "app/ContentRoot.h"
#include "services/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentRoot, VariableThenEachInstalledLayoutThenTheFirstLayoutNamed) {
    const testing_services::TempDir prefix;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/farmrace/content");
    fs::create_directories(prefix / "usr/games");
    fs::create_directories(prefix / "usr/share/games/farmrace");
    fs::create_directories(prefix / "lonely/bin");
    fs::create_directories(prefix / "odd/bin");
    fs::create_directories(prefix / "odd/share/farmrace");
    testing_services::WriteFile(prefix / "odd/share/farmrace/content", "a file, not a folder");
    const std::array<fs::path, 2> layouts = {"../share/farmrace/content", "../share/games/farmrace"};
    const fs::path plain = prefix / "share/farmrace/content";
    const fs::path games = prefix / "usr/share/games/farmrace";
    const fs::path fallback = "/packed/content";

    struct Case {
        const char* what;
        const char* variable;
        std::optional<fs::path> programDir;
        fs::path expected;
    };
    const Case cases[] = {
        {"the variable wins over an installed layout", "/elsewhere", prefix / "bin", "/elsewhere"},
        {"an empty variable counts as unset", "", prefix / "bin", plain},
        {"the plain layout beside bin/", nullptr, prefix / "bin", plain},
        {"Debian's games layout beside games/", nullptr, prefix / "usr/games", games},
        {"no content beside the program: the plain layout is named", nullptr, prefix / "lonely/bin",
         prefix / "lonely/share/farmrace/content"},
        {"a file where the folder should be", nullptr, prefix / "odd/bin", prefix / "odd/share/farmrace/content"},
        {"the program's folder unknown (the browser)", nullptr, std::nullopt, fallback},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseContentRoot(c.variable, c.programDir, layouts, fallback), c.expected) << c.what;
    }
}

}  // namespace
