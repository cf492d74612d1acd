#include "platform/render/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

#include "platform/render/Texture.h"

namespace engine {

// Owns the two FreeType handles. The face is released before the library it was opened from, and
// either may be null after a failed start.
struct GlyphAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphAtlas& GlyphAtlas::Default() {
    static GlyphAtlas atlas(kDefaultFont);
    return atlas;
}

GlyphAtlas::GlyphAtlas(const std::string& fontFile, int pixelHeight, int atlasSize)
    : face_(std::make_unique<Face>()),
      pixelHeight_(std::clamp(pixelHeight, 4, 256)),
      size_(std::clamp(atlasSize, 64, 4096)),
      coverage_(static_cast<std::size_t>(size_) * size_, 0),
      id_(NextRenderResourceId()) {
    if (FT_Init_FreeType(&face_->library) != 0 || FT_New_Face(face_->library, fontFile.c_str(), 0, &face_->face) != 0) {
        std::fprintf(stderr, "farmrace: cannot open the font '%s'; text will not be drawn\n", fontFile.c_str());
        // Releases whatever was opened before the failure. From here on the null face_ is what
        // Loaded and Layout go by.
        face_.reset();
        return;
    }
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelHeight_));
    // FreeType gives these metrics in 1/64 of a pixel, so 3584 means 56 pixels.
    lineSpacing_ = static_cast<float>(face_->face->size->metrics.height) / 64.0f;
    ascent_ = static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
    if (lineSpacing_ <= 0.0f) lineSpacing_ = static_cast<float>(pixelHeight_);
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::Loaded() const { return face_ != nullptr; }

float GlyphAtlas::Ascent(float lineHeight) const {
    // With a spacing of 56 and an ascent of 45, a lineHeight of 28 gives 45 * 28 / 56 = 22.5.
    return lineSpacing_ > 0.0f ? ascent_ * lineHeight / lineSpacing_ : 0.0f;
}

// Binary search in the sorted glyphs_, with a miss rasterised and inserted in its place. An
// insertion moves the other entries, so the reference returned holds only until the next call that
// adds a glyph.
const GlyphAtlas::Glyph& GlyphAtlas::Find(char32_t code) {
    const auto less = [](const std::pair<char32_t, Glyph>& a, char32_t c) { return a.first < c; };
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), code, less);
    if (it != glyphs_.end() && it->first == code) return it->second;

    Glyph g;
    FT_Face face = face_->face;
    // A code that fails to load is stored as well, with no size and no advance, so it is tried
    // only once.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        g.bearing = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)};
        // Two pixels of gap keep filtered samples from bleeding into neighbours.
        if (penX_ + w + 2 > size_) {
            // This shelf has no room left, so the next one starts below its tallest glyph.
            penX_ = 1;
            penY_ += rowHeight_ + 2;
            rowHeight_ = 0;
        }
        if (penY_ + h + 1 > size_) {
            if (!fullReported_) std::fprintf(stderr, "farmrace: the glyph atlas is full; some letters are missing\n");
            fullReported_ = true;
            // Without a size Layout emits no quad, but the advance stays, so the letters around
            // the missing one keep their places.
            g.size = Vector2(0.0f);
        } else {
            for (int y = 0; y < h; ++y) {
                // pitch is the step in bytes from one bitmap row to the next and can be larger
                // than the width, so rows are copied one by one.
                const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                std::copy(row, row + w, coverage_.begin() + static_cast<std::ptrdiff_t>(penY_ + y) * size_ + penX_);
            }
            const float s = static_cast<float>(size_);
            g.uvMin = {static_cast<float>(penX_) / s, static_cast<float>(penY_) / s};
            g.uvMax = {static_cast<float>(penX_ + w) / s, static_cast<float>(penY_ + h) / s};
            penX_ += w + 2;
            rowHeight_ = std::max(rowHeight_, h);
            ++revision_;
        }
        g.present = true;
    }
    it = glyphs_.insert(std::lower_bound(glyphs_.begin(), glyphs_.end(), code, less), {code, g});
    return it->second;
}

GlyphAtlas::Block GlyphAtlas::Layout(std::string_view text, float lineHeight, float align, std::vector<Quad>* out) {
    Block block;
    if (!face_ || text.empty()) return block;
    const float scale = lineHeight / lineSpacing_;
    // First pass: the width of each line, so that lines can be aligned within the widest.
    std::vector<float>& widths = widths_;
    widths.assign(1, 0.0f);
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (c == U'\n') {
            widths.push_back(0.0f);
        } else {
            widths.back() += Find(c).advance * scale;
        }
    }
    const float widest = *std::max_element(widths.begin(), widths.end());
    block.lines = static_cast<int>(widths.size());
    block.min = {0.0f, -static_cast<float>(block.lines - 1) * lineHeight - (lineHeight - Ascent(lineHeight))};
    block.max = {widest, Ascent(lineHeight)};
    if (!out) return block;

    int line = 0;
    float penX = (widest - widths[0]) * align;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (c == U'\n') {
            ++line;
            penX = (widest - widths[line]) * align;
            continue;
        }
        const Glyph& g = Find(c);
        if (g.size.x > 0.0f && g.size.y > 0.0f) {
            const float baseline = -static_cast<float>(line) * lineHeight;
            const Vector2 topLeft(penX + g.bearing.x * scale, baseline + g.bearing.y * scale);
            out->push_back({{topLeft.x, topLeft.y - g.size.y * scale},
                            {topLeft.x + g.size.x * scale, topLeft.y},
                            {g.uvMin.x, g.uvMax.y},
                            {g.uvMax.x, g.uvMin.y}});
        }
        penX += g.advance * scale;
    }
    return block;
}

// The high bits of the lead byte tell how many continuation bytes follow, and each of those adds
// six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. On entry i must be below text.size(). It moves on by
// at least one byte on every path, which is what ends the loops in Layout.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text uses up what remains and gives a single U+FFFD.
    if (i + extra >= text.size()) {
        i = text.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Stops at the byte that does not fit without consuming it, so a plain letter after a
            // broken sequence is still read.
            i += k;
            return 0xFFFD;
        }
        code = (code << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return code;
}

}  // namespace engine
