#pragma once
// Glyphs of one font rasterised on demand into one coverage image, and the layout of text
// with them. The same atlas serves text labels in the world and text on the screen overlay:
//
//     GlyphAtlas& font = GlyphAtlas::Default();
//     std::vector<GlyphAtlas::Quad> quads;
//     GlyphAtlas::Block block = font.Layout("x7", 32.0f, 0.5f, &quads);   // 32 px lines, centred
//
// Quads are in the units of lineHeight with y up: the first line's baseline is at y = 0 and
// later lines go down. Their uv coordinates address Coverage(), which a backend uploads again
// whenever Revision() changes (new glyphs were added). Layout needs no display.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

class GlyphAtlas {
public:
    struct Quad {
        Vector2 min, max;      // corners, y up
        Vector2 uvMin, uvMax;  // uv of min and max; v grows downwards in the image
    };
    struct Block {
        Vector2 min{0.0f}, max{0.0f};  // bounds of the laid-out lines around the first baseline
        int lines = 0;
    };

    // DejaVu Sans from the system, opened on first use. If it cannot be opened, one message is
    // printed and every layout is empty.
    static GlyphAtlas& Default();
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit GlyphAtlas(const std::string& fontFile, int pixelHeight = 48, int atlasSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool Loaded() const;
    // UTF-8 text, "\n" between lines. align places each line within the widest: 0 left,
    // 0.5 centred, 1 right. out may be nullptr to measure only; quads are appended.
    Block Layout(std::string_view text, float lineHeight, float align, std::vector<Quad>* out);
    // Height above the baseline of the tallest letters, in units of lineHeight.
    float Ascent(float lineHeight) const;

    // --- the atlas image: one byte of coverage per pixel, Size() x Size(), rows from the top
    int Size() const { return size_; }
    const std::vector<std::uint8_t>& Coverage() const { return coverage_; }
    std::uint64_t Revision() const { return revision_; }
    // Rows from the top that hold glyphs, with the gap row under the lowest: below them the
    // image is empty and nothing samples it, so a backend need upload only these.
    int UsedRows() const { return std::min(size_, penY_ + rowHeight_ + 1); }
    std::uint64_t Id() const { return id_; }

private:
    struct Glyph {
        Vector2 size, bearing;  // pixels; bearing: from the pen to the top-left corner
        float advance = 0.0f;
        Vector2 uvMin, uvMax;
        bool present = false;
    };
    struct Face;
    const Glyph& Find(char32_t code);

    std::unique_ptr<Face> face_;
    int pixelHeight_;
    int size_;
    std::vector<std::uint8_t> coverage_;
    std::uint64_t revision_ = 1;
    std::uint64_t id_;
    // Shelf packing: glyphs fill rows left to right.
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    float lineSpacing_ = 0.0f, ascent_ = 0.0f;
    std::vector<std::pair<char32_t, Glyph>> glyphs_;  // sorted by code
    std::vector<float> widths_;  // Layout's line widths, kept so that a layout allocates nothing
    bool fullReported_ = false;
};

// Decodes one code point from text at index i and advances i; malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace engine
