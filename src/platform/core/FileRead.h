#pragma once
// Reading a whole file that may be damaged or hostile: it is opened so that it cannot block (a
// FIFO or a device under the name), only a regular file is read, and one over the size limit
// is refused before anything is allocated for it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FileReadResult {
    std::optional<std::string> bytes;  // the contents, when they were read
    bool missing = false;              // there is no such file (error is then empty)
    std::string error;                 // why there are no bytes
    // The system's reason when the file could not be opened or read (no permission, a link
    // refused); 0 when it was read, is missing, or was refused for its kind or size.
    int errorNumber = 0;
};

// With followLinks false, a symbolic link under the name is refused (ELOOP) instead of read.
FileReadResult ReadRegularFile(const std::filesystem::path& file, std::size_t limit, bool followLinks = true);

}  // namespace engine
