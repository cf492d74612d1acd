#pragma once
// Draws a RenderFrame and the screen overlay with OpenGL ES 3.0 into the bound framebuffer, or
// into an offscreen one that is read back. Needs a current GL ES 3 context.

#include <GLES3/gl3.h>

#include <memory>

#include "platform/gl/GlShaders.h"
#include "platform/gl/GpuCache.h"
#include "platform/render/Image.h"

namespace engine {
class RenderFrame;
struct MeshDraw;
struct GeometryDraw;
class DrawList2D;
struct Color;
}  // namespace engine

namespace engine::gl {

class GlRenderer {
public:
    GlRenderer();  // throws std::runtime_error when the shaders do not build
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // frame may be nullptr (no camera): the surface is cleared to clear and only the overlay drawn.
    void Draw(const RenderFrame* frame, const DrawList2D& overlay, int width, int height, const Color& clear);
    // The same with the scene drawn at sceneWidth x sceneHeight (with samples per pixel, 0 for
    // none) and stretched to width x height; the overlay stays at the full size. A scene of the
    // full size is drawn apart too when it has more samples than the surface (surfaceSamples,
    // told rather than asked of GL: a browser would stall the frame to answer). The picture goes
    // to target, the window's surface (0) or a framebuffer of the caller's, also told, not asked.
    void DrawScaled(const RenderFrame* frame, const DrawList2D& overlay, int width, int height, const Color& clear,
                    int sceneWidth, int sceneHeight, int samples, int surfaceSamples, unsigned target = 0);
    // The same, into an offscreen framebuffer of width x height, read back as an image; the
    // scene drawn at sceneWidth x sceneHeight when given.
    Image Capture(const RenderFrame* frame, const DrawList2D& overlay, int width, int height, const Color& clear,
                  int sceneWidth = 0, int sceneHeight = 0);

private:
    void DrawMesh(const MeshDraw& draw);
    void BindSampler(const GeometryDraw& draw);
    void DrawScene(const RenderFrame& frame);
    void DrawOverlay(const DrawList2D& overlay, int width, int height);
    void Clear(const RenderFrame* frame, const Color& clear);
    // Sizes the scene's framebuffers; false if the driver cannot make them.
    bool PrepareSceneTarget(int width, int height, int samples);
    void ReleaseSceneTarget();
    void StretchScene(int width, int height);

    Programs programs_;
    GpuCache cache_;
    GLuint instanceBuffer_ = 0;
    GLuint geometryVao_ = 0, geometryVertices_ = 0, geometryIndices_ = 0;
    GLuint overlayVao_ = 0, overlayVertices_ = 0, overlayIndices_ = 0;
    // The scene drawn smaller than the screen: a texture (and, multisampled, the buffers that
    // are resolved into it).
    struct SceneTarget {
        GLuint framebuffer = 0, texture = 0, depth = 0;
        GLuint multiFramebuffer = 0, multiColor = 0, multiDepth = 0;
        int width = 0, height = 0, samples = 0;
        bool ok = false;
    } scene_;
};

}  // namespace engine::gl
