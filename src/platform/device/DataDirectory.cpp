#include "platform/device/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::optional<std::filesystem::path> DefaultDataDirectory() {
    // An XDG path must be absolute to count; a relative one is ignored, as the standard says.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "farmrace";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "farmrace";
    }
    return std::nullopt;
}

bool EnsureDirectory(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && std::filesystem::is_directory(dir, ec)) return true;
    if (error) *error = "cannot create the data directory " + dir.string() + ": " + (ec ? ec.message() : "not a directory");
    return false;
}

}  // namespace engine
