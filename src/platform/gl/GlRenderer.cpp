#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "platform/render/DrawList2D.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"

namespace engine::gl {

namespace {

// Pictures are drawn with this many samples per pixel when the driver has them.
constexpr GLint kCaptureSamples = 4;

// Streams a whole buffer each frame; orphaning first lets the driver keep drawing the old one.
void Stream(GLenum target, GLuint buffer, const void* data, std::size_t bytes) {
    // The buffer stays bound on return. For GL_ELEMENT_ARRAY_BUFFER the binding is stored in
    // whichever vertex array is bound, so callers bind theirs first.
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// The programs are built before the cache and the buffers, so a shader failure throws before any
// of those GL objects exist. The destructor would not run in that case.
GlRenderer::GlRenderer() : programs_(BuildPrograms()) {
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &geometryVao_);
    glBindVertexArray(geometryVao_);
    glGenBuffers(1, &geometryVertices_);
    glGenBuffers(1, &geometryIndices_);
    // A vertex array records the element buffer bound while it is current, but takes the array
    // buffer only through glVertexAttribPointer. Both must therefore be bound before the pointers
    // are set.
    glBindBuffer(GL_ARRAY_BUFFER, geometryVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometryIndices_);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GeometryVertex),
                          reinterpret_cast<const void*>(offsetof(GeometryVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GeometryVertex),
                          reinterpret_cast<const void*>(offsetof(GeometryVertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GeometryVertex),
                          reinterpret_cast<const void*>(offsetof(GeometryVertex, color)));

    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    glGenBuffers(1, &overlayVertices_);
    glGenBuffers(1, &overlayIndices_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_);
    using V = DrawList2D::Vertex;
    glEnableVertexAttribArray(kPosition);
    // Two floats feed the shader's vec3 position; GL fills the missing z with 0, which lies inside
    // the -1 to 1 depth range of the overlay's projection.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, color)));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &geometryVao_);
    glDeleteBuffers(1, &geometryVertices_);
    glDeleteBuffers(1, &geometryIndices_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVertices_);
    glDeleteBuffers(1, &overlayIndices_);
    ReleaseSceneTarget();
    glDeleteProgram(programs_.mesh.id);
    glDeleteProgram(programs_.geometry.id);
}

void GlRenderer::Clear(const RenderFrame* frame, const Color& clear) {
    const Color c = frame ? frame->view.clearColor : clear;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Draw(const RenderFrame* frame, const DrawList2D& overlay, int width, int height, const Color& clear) {
    glViewport(0, 0, width, height);
    Clear(frame, clear);
    if (frame) DrawScene(*frame);
    DrawOverlay(overlay, width, height);
    glBindVertexArray(0);
    cache_.EndFrame();
}

void GlRenderer::DrawScaled(const RenderFrame* frame, const DrawList2D& overlay, int width, int height,
                            const Color& clear, int sceneWidth, int sceneHeight, int samples,
                            int surfaceSamples, unsigned target) {
    const bool scaled = frame && (sceneWidth < width || sceneHeight < height || samples > surfaceSamples) &&
                        PrepareSceneTarget(sceneWidth, sceneHeight, samples);
    if (!scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        Draw(frame, overlay, width, height, clear);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.samples > 0 ? scene_.multiFramebuffer : scene_.framebuffer);
    glViewport(0, 0, sceneWidth, sceneHeight);
    Clear(frame, clear);
    DrawScene(*frame);
    if (scene_.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.multiFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.framebuffer);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    // Only the colour is kept; saying so spares a tiled GPU writing the depth out.
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.samples > 0 ? scene_.multiFramebuffer : scene_.framebuffer);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    StretchScene(width, height);
    DrawOverlay(overlay, width, height);
    glBindVertexArray(0);
    cache_.EndFrame();
}

bool GlRenderer::PrepareSceneTarget(int width, int height, int samples) {
    if (scene_.width == width && scene_.height == height && scene_.samples == samples) return scene_.ok;
    ReleaseSceneTarget();
    scene_.width = width;
    scene_.height = height;
    scene_.samples = samples;
    glGenTextures(1, &scene_.texture);
    glBindTexture(GL_TEXTURE_2D, scene_.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const auto depthBuffer = [&](GLuint& buffer, GLsizei s) {
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer);
    };
    glGenFramebuffers(1, &scene_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene_.texture, 0);
    if (samples == 0) depthBuffer(scene_.depth, 0);
    scene_.ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples > 0) {
        glGenFramebuffers(1, &scene_.multiFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.multiFramebuffer);
        glGenRenderbuffers(1, &scene_.multiColor);
        glBindRenderbuffer(GL_RENDERBUFFER, scene_.multiColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_.multiColor);
        depthBuffer(scene_.multiDepth, samples);
        scene_.ok = scene_.ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return scene_.ok;
}

void GlRenderer::ReleaseSceneTarget() {
    glDeleteFramebuffers(1, &scene_.framebuffer);
    glDeleteFramebuffers(1, &scene_.multiFramebuffer);
    glDeleteTextures(1, &scene_.texture);
    glDeleteRenderbuffers(1, &scene_.depth);
    glDeleteRenderbuffers(1, &scene_.multiColor);
    glDeleteRenderbuffers(1, &scene_.multiDepth);
    scene_ = {};
}

void GlRenderer::StretchScene(int width, int height) {
    // One quad over the screen through the overlay's program; GL's texture rows run from the
    // bottom, as the overlay's y does.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(programs_.geometry.id);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const glm::mat4 pixels = glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
    glUniformMatrix4fv(programs_.geometry.viewProjection, 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(programs_.geometry.texture, 0);
    using V = DrawList2D::Vertex;
    const Color32 white{255, 255, 255, 255};
    const V quad[4] = {{{0, 0}, {0, 0}, white}, {{w, 0}, {1, 0}, white}, {{w, h}, {1, 1}, white}, {{0, h}, {0, 1}, white}};
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    glBindVertexArray(overlayVao_);
    Stream(GL_ARRAY_BUFFER, overlayVertices_, quad, sizeof(quad));
    Stream(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_, indices, sizeof(indices));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.texture);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
}

Image GlRenderer::Capture(const RenderFrame* frame, const DrawList2D& overlay, int width, int height,
                          const Color& clear, int sceneWidth, int sceneHeight) {
    // Drawn multisampled where the driver offers it, then resolved into a plain framebuffer
    // that is read back.
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const GLsizei samples = std::min<GLint>(maxSamples, kCaptureSamples);
    GLuint fbo[2] = {}, buffers[3] = {};
    glGenFramebuffers(2, fbo);
    glGenRenderbuffers(3, buffers);
    const auto attach = [&](GLuint framebuffer, GLuint buffer, GLsizei s, GLenum format, GLenum attachment) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    const bool resolved = attach(fbo[1], buffers[2], 0, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    const bool drawn = attach(fbo[0], buffers[0], samples, GL_RGBA8, GL_COLOR_ATTACHMENT0) &&
                       attach(fbo[0], buffers[1], samples, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    Image image;
    if (resolved && drawn) {
        if (sceneWidth > 0 && sceneHeight > 0) {
            DrawScaled(frame, overlay, width, height, clear, sceneWidth, sceneHeight, 0, samples, fbo[0]);
        } else {
            Draw(frame, overlay, width, height, clear);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo[0]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo[1]);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo[1]);
        image.width = width;
        image.height = height;
        image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        // GL reads rows from the bottom; images keep them from the top.
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(width) * 4;
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                             image.pixels.begin() + (height - 1 - y) * row);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(3, buffers);
    glDeleteFramebuffers(2, fbo);
    return image;
}

void GlRenderer::DrawMesh(const MeshDraw& draw) {
    const GpuMesh& gpu = cache_.MeshFor(*draw.mesh);
    if (draw.subMesh >= static_cast<int>(gpu.subMeshCount.size())) return;
    const Material& m = *draw.material;
    glUniform4f(programs_.mesh.color, m.Color.r, m.Color.g, m.Color.b, m.Color.a * draw.alpha);
    glUniform1f(programs_.mesh.lit, m.Unlit ? 0.0f : 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.MainTexture ? cache_.TextureFor(*m.MainTexture, false) : cache_.White(false));
    glBindVertexArray(gpu.vao);
    // ES 3.0 has no base instance, so the instance attributes point at this draw's range.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t offset = static_cast<std::size_t>(draw.firstInstance) * sizeof(glm::mat4);
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(offset + i * sizeof(glm::vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(gpu.subMeshCount[draw.subMesh]), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<std::size_t>(gpu.subMeshFirst[draw.subMesh]) * 4),
                            static_cast<GLsizei>(draw.instanceCount));
}

// Falls back to white when the draw names a texture or glyph atlas but carries none, so the vertex
// colours still show.
void GlRenderer::BindSampler(const GeometryDraw& draw) {
    GLuint texture = cache_.White();
    switch (draw.sampler) {
        case Sampler::White:
            break;
        case Sampler::SoftDot:
            texture = cache_.SoftDot();
            break;
        case Sampler::Shadow:
            texture = cache_.Shadow();
            break;
        case Sampler::Texture:
            if (draw.texture) texture = cache_.TextureFor(*draw.texture);
            break;
        case Sampler::Glyphs:
            if (draw.glyphs) texture = cache_.GlyphsFor(*draw.glyphs);
            break;
    }
    // The cache hands back an id and binds it only while uploading, so the bind has to be made
    // here.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlRenderer::DrawScene(const RenderFrame& frame) {
    // One upload serves the opaque and the transparent meshes; each MeshDraw picks its range
    // through firstInstance.
    Stream(GL_ARRAY_BUFFER, instanceBuffer_, frame.instances.data(), frame.instances.size() * sizeof(glm::mat4));
    const FrameView& v = frame.view;

    // Opaque meshes. Triangles wind counter-clockwise about their outward normal; the view's
    // mirror makes front faces clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Called again whenever the sorted list returns from geometry to meshes. The texture uniform
    // holds the unit number 0, not a texture id.
    const auto useMeshProgram = [&] {
        glUseProgram(programs_.mesh.id);
        glUniformMatrix4fv(programs_.mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
        glUniform1i(programs_.mesh.texture, 0);
        glUniform3f(programs_.mesh.lightDirection, v.lightDirection.x, v.lightDirection.y, v.lightDirection.z);
        glUniform3f(programs_.mesh.lightColor, v.lightColor.r, v.lightColor.g, v.lightColor.b);
        glUniform3f(programs_.mesh.ambient, v.ambientColor.r, v.ambientColor.g, v.ambientColor.b);
        glUniform3f(programs_.mesh.groundAmbient, v.groundColor.r, v.groundColor.g, v.groundColor.b);
    };
    useMeshProgram();
    for (const MeshDraw& d : frame.opaque) DrawMesh(d);

    // Leaving here is fine for the overlay, which sets its own blending, culling and depth test.
    if (frame.sorted.empty()) return;
    // The element buffer binding belongs to the bound vertex array, so bind the geometry one
    // before streaming into it.
    glBindVertexArray(geometryVao_);
    Stream(GL_ARRAY_BUFFER, geometryVertices_, frame.vertices.data(), frame.vertices.size() * sizeof(GeometryVertex));
    Stream(GL_ELEMENT_ARRAY_BUFFER, geometryIndices_, frame.indices.data(), frame.indices.size() * sizeof(std::uint32_t));

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended draws are tested against the opaque depth but write none, so they never hide one
    // another; their order in frame.sorted decides what lies on top.
    glDepthMask(GL_FALSE);
    // Tracks which program is in use so that runs of the same kind skip the switch. It starts true
    // because the opaque pass has just left the mesh program set.
    bool meshProgram = true;
    for (std::size_t i = 0; i < frame.sorted.size(); ++i) {
        const SortedDraw& s = frame.sorted[i];
        // From this position to the end of the list nothing is hidden by the scene. The test is
        // not turned on again inside the loop, so all later entries must belong above the scene as
        // well.
        if (i == frame.firstAboveScene) glDisable(GL_DEPTH_TEST);
        if (s.isMesh) {
            if (!meshProgram) useMeshProgram();
            meshProgram = true;
            // Geometry draws switch culling off, so it is restored before a mesh follows them.
            glEnable(GL_CULL_FACE);
            DrawMesh(frame.transparentMeshes[s.index]);
            continue;
        }
        // Entering a run of geometry. The vertex array is bound again because DrawMesh leaves the
        // mesh's own bound; culling goes off so both sides of a triangle show.
        if (meshProgram) {
            glUseProgram(programs_.geometry.id);
            glUniformMatrix4fv(programs_.geometry.viewProjection, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
            glUniform1i(programs_.geometry.texture, 0);
            glBindVertexArray(geometryVao_);
            glDisable(GL_CULL_FACE);
            meshProgram = false;
        }
        const GeometryDraw& g = frame.geometry[s.index];
        if (g.indexCount == 0) continue;
        BindSampler(g);
        // The vertex range is a promise to the driver that the indices stay within firstVertex to
        // lastVertex. Indices count from the start of the shared vertex buffer, not from the
        // draw's first vertex.
        glDrawRangeElements(GL_TRIANGLES, g.firstVertex, g.lastVertex, static_cast<GLsizei>(g.indexCount),
                            GL_UNSIGNED_INT, reinterpret_cast<const void*>(static_cast<std::size_t>(g.firstIndex) * 4));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawOverlay(const DrawList2D& overlay, int width, int height) {
    if (overlay.Empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(programs_.geometry.id);
    // Maps pixels to clip space with the origin at the bottom left and y upwards: at a width of
    // 200, x = 0 goes to -1, 100 to 0 and 200 to 1.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(programs_.geometry.viewProjection, 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(programs_.geometry.texture, 0);
    // Must come before the index upload, or Stream would attach the overlay's indices to another
    // vertex array.
    glBindVertexArray(overlayVao_);
    Stream(GL_ARRAY_BUFFER, overlayVertices_, overlay.Vertices().data(), overlay.Vertices().size() * sizeof(DrawList2D::Vertex));
    Stream(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_, overlay.Indices().data(), overlay.Indices().size() * sizeof(std::uint32_t));
    // With the depth test off, commands paint in list order and later ones cover earlier ones. A
    // command that has both a texture and glyphs uses the glyphs.
    for (const DrawList2D::Command& c : overlay.Commands()) {
        GLuint texture = cache_.White();
        if (c.texture) texture = cache_.TextureFor(*c.texture);
        if (c.glyphs) texture = cache_.GlyphsFor(*c.glyphs);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(c.firstIndex) * 4));
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
