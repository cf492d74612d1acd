#include "platform/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/core/ContentFile.h"

namespace engine {

Image HalfSize(const Image& image) {
    // A 5 x 3 image becomes 2 x 1, and a 1 x 4 image becomes 1 x 2.
    Image half{std::max(image.width / 2, 1), std::max(image.height / 2, 1), {}};
    half.pixels.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    // The second column or row of a block is the first again where the image is only 1 wide.
    const int dx = image.width > 1 ? 1 : 0, dy = image.height > 1 ? 1 : 0;
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const std::uint8_t* a = image.At(2 * x, 2 * y);
            const std::uint8_t* b = image.At(2 * x + dx, 2 * y);
            const std::uint8_t* c = image.At(2 * x, 2 * y + dy);
            const std::uint8_t* d = image.At(2 * x + dx, 2 * y + dy);
            std::uint8_t* out = &half.pixels[(static_cast<std::size_t>(y) * half.width + x) * 4];
            // Adding 2 rounds to the nearest value: 10, 11, 11 and 11 sum to 43, and 45 / 4 gives
            // 11 where 43 / 4 would give 10. The sum is an int, so four bytes cannot overflow it.
            for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>((a[i] + b[i] + c[i] + d[i] + 2) / 4);
        }
    }
    return half;
}

std::optional<Image> ReadPng(const std::filesystem::path& file, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<Image> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The same checks as every content file (a regular file within a size), and the decoded
    // size from the header before anything is decoded: 249 KB of PNG can stand for 8000 x 8000.
    std::string bytes;
    try {
        bytes = content::ReadFile(file, kMaxImageFileBytes);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(encoded, length, &w, &h, &channels))
        return fail(stbi_failure_reason() ? stbi_failure_reason() : "not an image");
    if (w <= 0 || h <= 0 || static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > kMaxImagePixels)
        return fail(std::to_string(w) + " x " + std::to_string(h) + " pixels is more than an image may have (" +
                    std::to_string(kMaxImagePixels) + ")");
    stbi_uc* data = stbi_load_from_memory(encoded, length, &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot be read";
        return std::nullopt;
    }
    Image image{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

bool WritePng(const std::filesystem::path& file, const Image& image, std::string* error) {
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The encoder gets a bare pointer and reads width * height * 4 bytes from it, so a vector of
    // another size is refused first.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return fail("the image has no pixels");
    // The PNG is built in memory before the file is opened, so a failed encoding leaves an
    // existing file as it was.
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        out.insert(out.end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4))
        return fail("cannot encode the PNG");
    // Every step is checked, the close too: a full disk often shows only there.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return fail(file.string() + ": " + std::strerror(errno));
    const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    // Saved because fclose may change errno: a failed write then reports its own reason, and a
    // failed close reports the close's. fclose stands first in the condition so that the file is
    // closed in either case.
    const int why = errno;
    if (std::fclose(out) != 0 || !written) return fail(file.string() + ": " + std::strerror(written ? errno : why));
    return true;
}

}  // namespace engine
