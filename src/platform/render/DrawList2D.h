#pragma once
// Screen-space drawing after the 3D scene: coloured rectangles, images and text, in pixels with
// the origin at the bottom left (the same as Input's pointer). The user interface paints into
// a list each frame through a painter registered with Overlay; the render backend draws the
// list in the order things were added, with alpha blending and no depth.
//
//     int painter = Overlay::AddPainter(10, [](DrawList2D& list) {
//         list.Rect({20, 20}, {220, 80}, {0, 0, 0, 0.5f});
//         list.Image({30, 30}, {70, 70}, icon->GetTexture().get(), {1, 1, 1, 1});
//         list.Text("Level 3", {80, 40}, 32, {1, 1, 1, 1});
//     });
//     ...
//     Overlay::RemovePainter(painter);

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"
#include "platform/render/GlyphAtlas.h"

namespace engine {

class Texture;

class DrawList2D {
public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color32 color;  // clamped to bytes when added
    };
    // What a run of triangles samples: nothing (plain colour), a texture, or the glyph atlas.
    struct Command {
        const Texture* texture = nullptr;
        const GlyphAtlas* glyphs = nullptr;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    // A rectangle from min to max (pixels).
    void Rect(Vector2 min, Vector2 max, const Color& color);
    // An image stretched over the rectangle, multiplied by tint; uv (0, 0) is the image's top left.
    void Image(Vector2 min, Vector2 max, const Texture* texture, const Color& tint, Vector2 uvMin = {0.0f, 0.0f},
               Vector2 uvMax = {1.0f, 1.0f});
    // One or more lines of text with lines lineHeight pixels apart; the first line's baseline
    // starts at baseline (align 0), is centred on it (0.5) or ends there (1).
    void Text(std::string_view text, Vector2 baseline, float lineHeight, const Color& color, float align = 0.0f);

    void Clear();
    bool Empty() const { return commands_.empty(); }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<Command>& Commands() const { return commands_; }

private:
    void Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color, const Texture* texture,
              const GlyphAtlas* glyphs);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Command> commands_;
    std::vector<GlyphAtlas::Quad> glyphQuads_;  // kept to avoid an allocation per text
};

// Who paints on the screen overlay. Painters run each frame the backend draws, lowest order
// first; headless, nothing calls them.
class Overlay {
public:
    using Painter = std::function<void(DrawList2D&)>;
    // Returns a handle for RemovePainter.
    static int AddPainter(int order, Painter painter);
    static void RemovePainter(int handle);
    // Clears list and lets every painter add to it (called by backends).
    static void Paint(DrawList2D& list);
};

// The size of the drawing surface in pixels. The window backend keeps it current; headless it
// stays at 1280 x 720, so that layouts that depend on it behave the same.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace engine
