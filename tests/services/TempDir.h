/*
 * Ties a scratch directory to the life of an object and offers helpers to list, read and write
 * files. A path taken from the object is good only while the object lives, because its destructor
 * removes the directory with all its contents. Files are read and written in binary, so bytes are
 * not translated on the way.
 */
#pragma once
// A fresh directory for one test, removed afterwards: tests never touch the user's data.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_services {

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the trailing X characters in place, so it needs a writable string, and
        // the final name is known only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "farmrace-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~TempDir() {
        // The overload with an error code does not report a failed removal by throwing, which in a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Names in the directory that start with prefix.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

}  // namespace testing_services
