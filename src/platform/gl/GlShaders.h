#pragma once
// The two GLSL ES 3.00 programs: lit meshes and unlit coloured geometry.

#include <GLES3/gl3.h>

namespace engine::gl {

struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection = -1, color = -1, texture = -1, lightDirection = -1, lightColor = -1, ambient = -1,
          groundAmbient = -1, lit = -1;
};

struct GeometryProgram {
    GLuint id = 0;
    GLint viewProjection = -1, texture = -1;
};

struct Programs {
    MeshProgram mesh;
    GeometryProgram geometry;
};

// Both programs; throws std::runtime_error with the compiler's log when one does not build.
Programs BuildPrograms();

// Attribute locations both programs share.
inline constexpr GLuint kPosition = 0, kUv = 1, kColor = 2, kModel = 2;  // kModel takes 2 to 5
inline constexpr GLuint kNormal = 6;  // meshes only

}  // namespace engine::gl
