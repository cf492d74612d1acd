// The mipmap levels the renderer uploads: each is half the one above, down to 1 x 1, and every
// pixel the rounded mean of the block it covers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Image.h"

namespace {

using engine::HalfSize;
using engine::Image;

// A w x h image whose channel c at (x, y) is f(x, y, c).
template <class F>
Image Make(int w, int h, F f) {
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                image.pixels[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>(f(x, y, c));
    return image;
}

TEST(Mipmap, EachLevelHalvesBothSidesDownToOnePixel) {
    const struct {
        int w, h, halfW, halfH;
    } cases[] = {{128, 128, 64, 64}, {32, 128, 16, 64}, {1, 4, 1, 2}, {4, 1, 2, 1}, {1, 1, 1, 1}, {5, 3, 2, 1}};
    for (const auto& c : cases) {
        const Image half = HalfSize(Make(c.w, c.h, [](int, int, int) { return 0; }));
        EXPECT_EQ(half.width, c.halfW) << c.w << "x" << c.h;
        EXPECT_EQ(half.height, c.halfH) << c.w << "x" << c.h;
        EXPECT_EQ(half.pixels.size(), static_cast<std::size_t>(c.halfW) * c.halfH * 4);
    }
}

TEST(Mipmap, PixelsAreTheRoundedMeanOfTheirBlock) {
    // Every channel differs, and no block has four equal pixels.
    const Image image = Make(4, 2, [](int x, int y, int c) { return x * 40 + y * 101 + c * 7; });
    const Image half = HalfSize(image);
    for (int x = 0; x < 2; ++x) {
        for (int c = 0; c < 4; ++c) {
            const int sum = image.At(2 * x, 0)[c] + image.At(2 * x + 1, 0)[c] + image.At(2 * x, 1)[c] +
                            image.At(2 * x + 1, 1)[c];
            EXPECT_EQ(half.At(x, 0)[c], (sum + 2) / 4) << "pixel " << x << " channel " << c;
        }
    }
    // A line one pixel wide averages pairs along it; 255s stay 255 (no overflow).
    const Image column = HalfSize(Make(1, 2, [](int, int y, int) { return y ? 255 : 254; }));
    EXPECT_EQ(column.At(0, 0)[0], 255);
    const Image white = HalfSize(Make(2, 2, [](int, int, int) { return 255; }));
    EXPECT_EQ(white.At(0, 0)[3], 255);
}

}  // namespace
