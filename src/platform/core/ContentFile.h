#pragma once
// Content files are read with bounds no real content comes near, so that a damaged or hostile
// file gives a message instead of exhausting the stack, the memory or the physics:
// - a file is at most kMaxFileBytes;
// - objects and lists nest at most kMaxDepth deep (the real content nests 16 deep);
// - every real lies within +-kMaxReal and every whole number fits 32 bits (the real content
//   stays within +-2000).

#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::content {

// Content that cannot be read: names the file and what is wrong with it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kMaxFileBytes = 16u << 20;
inline constexpr int kMaxDepth = 64;
inline constexpr double kMaxReal = 1e5;

// The bytes of a regular content file within kMaxFileBytes; ContentError otherwise.
std::string ReadFile(const std::filesystem::path& file, std::size_t limit = kMaxFileBytes);
// JSON text within the bounds above; ContentError, naming the place in the document, otherwise.
nlohmann::json ParseJson(std::string_view text);
// ReadFile then ParseJson; the error names the file.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine::content
