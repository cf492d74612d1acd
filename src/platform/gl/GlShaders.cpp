#include "platform/gl/GlShaders.h"

#include <stdexcept>
#include <string>

namespace engine::gl {

namespace {

// The sun plus a hemisphere ambient: sky light from above, light bounced off the grass from
// below, so a round shape shades smoothly from top to bottom and no side is ever flat black.
// A fifth of the sun's light wraps past the terminator, softening the shadowed side. The light
// is worked out per vertex: it varies slowly over our round low-poly shapes and not at all over
// flat ones, and a vertex is shaded once where a pixel of the ground alone is shaded millions of
// times a frame. Full precision: Mesa's software rasteriser pays for half floats with
// conversions (a frame twice as long at 1080 x 1920).
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in mat4 a_model;
layout(location = 6) in vec3 a_normal;
uniform mat4 u_viewProjection;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_groundAmbient;
out vec3 v_light;
out vec2 v_uv;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    // The cofactor of the model's 3 x 3 part carries normals right under non-uniform scale.
    mat3 m = mat3(a_model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cofactor * a_normal) * sign(dot(m[0], cofactor[0]));
    float facing = dot(n, -u_lightDirection);
    float diffuse = max(facing, 0.0) * 0.8 + max(facing * 0.5 + 0.5, 0.0) * 0.2;
    v_light = mix(u_groundAmbient, u_ambient, n.y * 0.5 + 0.5) + u_lightColor * diffuse;
    v_uv = a_uv;
    gl_Position = u_viewProjection * world;
}
)";

// Mesh textures are coarse (a texel of the grass spans about two units), so even the far ground
// is hardly minified: the top level is read straight, which spares the rasteriser choosing and
// blending levels for every pixel.
constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_light;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_lit;
out vec4 o_color;
void main() {
    vec4 base = u_color * textureLod(u_texture, v_uv, 0.0);
    o_color = vec4(clamp(mix(base.rgb, base.rgb * v_light, u_lit), 0.0, 1.0), clamp(base.a, 0.0, 1.0));
}
)";

constexpr const char* kGeometryVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

constexpr const char* kGeometryFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Link(GLuint vertex, GLuint fragment) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    return program;
}

// Empty when the program linked, else what went wrong: a shader's compile log when one did not
// compile (it says more than the link's). The shaders are deleted either way.
std::string Check(GLuint program, GLuint vertex, GLuint fragment) {
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    std::string error;
    char log[1024] = {};
    if (ok != GL_TRUE) {
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("a shader program does not link: ") + log;
        for (const GLuint shader : {vertex, fragment}) {
            glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            if (ok == GL_TRUE) continue;
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            error = std::string("a shader does not compile: ") + log;
            break;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return error;
}

}  // namespace

Programs BuildPrograms() {
    // Every shader is compiled before any program is linked, and nothing is asked of the driver
    // until all are: one that builds in the background then builds them side by side.
    const GLuint meshVertex = Compile(GL_VERTEX_SHADER, kMeshVertex);
    const GLuint meshFragment = Compile(GL_FRAGMENT_SHADER, kMeshFragment);
    const GLuint geometryVertex = Compile(GL_VERTEX_SHADER, kGeometryVertex);
    const GLuint geometryFragment = Compile(GL_FRAGMENT_SHADER, kGeometryFragment);
    Programs p;
    p.mesh.id = Link(meshVertex, meshFragment);
    p.geometry.id = Link(geometryVertex, geometryFragment);
    const std::string meshError = Check(p.mesh.id, meshVertex, meshFragment);
    const std::string geometryError = Check(p.geometry.id, geometryVertex, geometryFragment);
    if (!meshError.empty() || !geometryError.empty()) {
        glDeleteProgram(p.mesh.id);
        glDeleteProgram(p.geometry.id);
        throw std::runtime_error(meshError.empty() ? geometryError : meshError);
    }
    p.mesh.viewProjection = glGetUniformLocation(p.mesh.id, "u_viewProjection");
    p.mesh.color = glGetUniformLocation(p.mesh.id, "u_color");
    p.mesh.texture = glGetUniformLocation(p.mesh.id, "u_texture");
    p.mesh.lightDirection = glGetUniformLocation(p.mesh.id, "u_lightDirection");
    p.mesh.lightColor = glGetUniformLocation(p.mesh.id, "u_lightColor");
    p.mesh.ambient = glGetUniformLocation(p.mesh.id, "u_ambient");
    p.mesh.groundAmbient = glGetUniformLocation(p.mesh.id, "u_groundAmbient");
    p.mesh.lit = glGetUniformLocation(p.mesh.id, "u_lit");
    p.geometry.viewProjection = glGetUniformLocation(p.geometry.id, "u_viewProjection");
    p.geometry.texture = glGetUniformLocation(p.geometry.id, "u_texture");
    return p;
}

}  // namespace engine::gl
