#include "platform/render/DrawList2D.h"

#include <algorithm>
#include <map>

namespace engine {

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void DrawList2D::Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color, const Texture* texture,
                      const GlyphAtlas* glyphs) {
    // A run goes on while the source stays the same: three Rects in a row make one command with
    // indexCount 18, but Rect, Image, Rect makes three commands.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().glyphs != glyphs) {
        commands_.push_back({texture, glyphs, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // The bottom corners take uvMax.y because v grows downwards in an image while y grows upwards
    // on the screen.
    vertices_.push_back({{min.x, min.y}, {uvMin.x, uvMax.y}, color});
    vertices_.push_back({{max.x, min.y}, {uvMax.x, uvMax.y}, color});
    vertices_.push_back({{max.x, max.y}, {uvMax.x, uvMin.y}, color});
    vertices_.push_back({{min.x, max.y}, {uvMin.x, uvMin.y}, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    commands_.back().indexCount += 6;
}

void DrawList2D::Rect(Vector2 min, Vector2 max, const Color& color) {
    Quad(min, max, {0, 0}, {1, 1}, ToColor32(color), nullptr, nullptr);
}

void DrawList2D::Image(Vector2 min, Vector2 max, const Texture* texture, const Color& tint, Vector2 uvMin,
                       Vector2 uvMax) {
    Quad(min, max, uvMin, uvMax, ToColor32(tint), texture, nullptr);
}

void DrawList2D::Text(std::string_view text, Vector2 baseline, float lineHeight, const Color& color, float align) {
    GlyphAtlas& atlas = GlyphAtlas::Default();
    glyphQuads_.clear();
    const GlyphAtlas::Block block = atlas.Layout(text, lineHeight, align, &glyphQuads_);
    // block.max.x is the width of the widest line. With a baseline at x = 400 a block 100 wide
    // starts at 350 for align 0.5 and at 300 for align 1.
    const Vector2 origin(baseline.x - block.max.x * align, baseline.y);
    const Color32 c = ToColor32(color);
    for (const GlyphAtlas::Quad& q : glyphQuads_) {
        // Layout's uv already runs with y up, which Quad flips back; undo that here.
        Quad(origin + q.min, origin + q.max, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, c, nullptr, &atlas);
    }
}

namespace {
struct Entry {
    int handle;
    Overlay::Painter painter;
};
std::multimap<int, Entry>& Painters() {
    static std::multimap<int, Entry> painters;
    return painters;
}
}  // namespace

int Overlay::AddPainter(int order, Painter painter) {
    static int next = 1;
    const int handle = next++;
    // Painters with equal order run in the order they were added, since emplace puts an equal key
    // after those already there.
    Painters().emplace(order, Entry{handle, std::move(painter)});
    return handle;
}

void Overlay::RemovePainter(int handle) {
    std::erase_if(Painters(), [&](const auto& item) { return item.second.handle == handle; });
}

void Overlay::Paint(DrawList2D& list) {
    list.Clear();
    // A painter may remove itself or others while painting, so walk a copy of the handles.
    // The copies' storage is kept from frame to frame; a painter that paints the overlay again
    // copies after this call's part, which is given up on the way out.
    thread_local std::vector<int> copies;
    const std::size_t from = copies.size();
    struct Trim {
        std::size_t size;
        ~Trim() { copies.resize(size); }
    } trim{from};
    for (const auto& [order, entry] : Painters()) copies.push_back(entry.handle);
    for (std::size_t i = from; i < copies.size(); ++i) {
        const int handle = copies[i];
        for (auto& [order, entry] : Painters()) {
            if (entry.handle == handle) {
                entry.painter(list);
                break;
            }
        }
    }
}

void Screen::SetSize(int width, int height) {
    // Both sides stay at least 1, so callers can divide by them even when the size given is 0.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace engine
