// The backend uploads only the glyph atlas's used rows: every glyph, and the gap row that
// filtering reads under the lowest, must lie within them, and nothing may lie below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/GlyphAtlas.h"

namespace {

using engine::GlyphAtlas;

TEST(GlyphAtlasRows, UsedRowsHoldEveryGlyphAndOnlyEmptyRowsFollow) {
    GlyphAtlas atlas(GlyphAtlas::kDefaultFont, 24, 256);
    ASSERT_TRUE(atlas.Loaded());
    // Lines of text, one call after another, fill several shelves but not the whole atlas.
    const char* texts[] = {"Farm Race", "LEVEL 1", "NICKNAME Player1", "0123456789 / x", "qjgpy WMQ@"};
    for (const char* text : texts) {
        std::vector<GlyphAtlas::Quad> quads;
        atlas.Layout(text, 24.0f, 0.0f, &quads);
        const int used = atlas.UsedRows();
        for (const auto& q : quads) {
            const float bottom = std::max(q.uvMin.y, q.uvMax.y) * static_cast<float>(atlas.Size());
            EXPECT_LE(std::ceil(bottom) + 1.0f, static_cast<float>(used)) << text << ": a glyph or its gap row is left out";
        }
        const auto& coverage = atlas.Coverage();
        EXPECT_TRUE(std::all_of(coverage.begin() + static_cast<std::ptrdiff_t>(used) * atlas.Size(), coverage.end(),
                                [](auto c) { return c == 0; }))
            << text << ": coverage below the used rows";
    }
    EXPECT_GT(atlas.UsedRows(), 2 * 24) << "the texts should need more than one shelf";
    EXPECT_LT(atlas.UsedRows(), atlas.Size());
}

}  // namespace
