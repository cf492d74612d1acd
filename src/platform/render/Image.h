#pragma once
// RGBA pixels in memory, and PNG files of them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, row by row from the top

    // Channel values of the pixel at (x, y), y counted from the top.
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The next level of a mipmap chain: half the size each way (at least 1), each pixel the rounded
// mean of the block of up to 2 x 2 it covers (an odd side's last row or column is left out).
// Made on the processor: a software driver's own mipmaps cost it a compiled shader and a
// draw per level.
Image HalfSize(const Image& image);

// What an image file may be: the game's largest is 128 x 128; 4096 x 4096 decodes to 64 MB.
inline constexpr std::size_t kMaxImageFileBytes = 16u << 20;
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{4096} * 4096u;

// Nullopt, with the reason in error, when the file is missing, not a regular file within
// kMaxImageFileBytes, not an image, or larger than kMaxImagePixels.
std::optional<Image> ReadPng(const std::filesystem::path& file, std::string* error = nullptr);
bool WritePng(const std::filesystem::path& file, const Image& image, std::string* error = nullptr);

}  // namespace engine
