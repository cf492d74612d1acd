#include "platform/gl/GlShaders.h"

#include <stdexcept>
#include <string>

namespace engine::gl {

namespace {

constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in mat4 a_model;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec2 v_uv;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_uv = a_uv;
    gl_Position = u_viewProjection * world;
}
)";

// Flat shading without normals: the face normal comes from how the position changes across the
// screen. The world is displayed left-handed, so the normal that faces the viewer is
// dFdy x dFdx.
constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_lit;
out vec4 o_color;
void main() {
    vec4 base = u_color * texture(u_texture, v_uv);
    vec3 n = normalize(cross(dFdy(v_world), dFdx(v_world)));
    float diffuse = max(dot(n, -u_lightDirection), 0.0);
    vec3 lit = base.rgb * (u_ambient + u_lightColor * diffuse);
    o_color = vec4(clamp(mix(base.rgb, lit, u_lit), 0.0, 1.0), clamp(base.a, 0.0, 1.0));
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
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader does not compile: ") + log);
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("a shader program does not link: ") + log);
    }
    return program;
}

}  // namespace

MeshProgram BuildMeshProgram() {
    MeshProgram p;
    p.id = Link(kMeshVertex, kMeshFragment);
    p.viewProjection = glGetUniformLocation(p.id, "u_viewProjection");
    p.color = glGetUniformLocation(p.id, "u_color");
    p.texture = glGetUniformLocation(p.id, "u_texture");
    p.lightDirection = glGetUniformLocation(p.id, "u_lightDirection");
    p.lightColor = glGetUniformLocation(p.id, "u_lightColor");
    p.ambient = glGetUniformLocation(p.id, "u_ambient");
    p.lit = glGetUniformLocation(p.id, "u_lit");
    return p;
}

GeometryProgram BuildGeometryProgram() {
    GeometryProgram p;
    p.id = Link(kGeometryVertex, kGeometryFragment);
    p.viewProjection = glGetUniformLocation(p.id, "u_viewProjection");
    p.texture = glGetUniformLocation(p.id, "u_texture");
    return p;
}

}  // namespace engine::gl
