/*
 * Builds the shader programs that draw textured or plain triangles, optionally through a mask or a
 * fill, and lays out the vertices they read. One pair of sources serves every combination: `build`
 * puts defines in front of them, and `use` keeps each linked program under its combination. The
 * attribute locations in the vertex shader and in `describe` must agree. All of it needs a current
 * OpenGL context.
 */
#include "platform/desktop/gl_programs.hpp"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace morvane {

namespace {

constexpr const char* VertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 cornerUv;
layout(location = 2) in vec2 cornerOverlayUv;
layout(location = 3) in vec4 cornerColor;
out vec2 uv;
out vec2 overlayUv;
out vec4 color;

void main() {
    gl_Position = vec4(position, 0.0, 1.0);
    uv = cornerUv;
    overlayUv = cornerOverlayUv;
    color = cornerColor;
})";

// A mask scales all four channels by its brightness, as the colour is premultiplied. Outside the
// mask nothing shows: at overlayUv.x = 1.2 the distance from the middle is 0.7, over 0.5, so
// `step` gives 0.
constexpr const char* FragmentShader = R"(
precision highp float;
uniform sampler2D picture;
uniform sampler2D overlay;
in vec2 uv;
in vec2 overlayUv;
in vec4 color;
out vec4 pixel;

void main() {
    pixel = color;
#ifdef TEXTURED
    pixel *= texture(picture, uv);
#endif
#ifdef FILL
    pixel *= texture(overlay, overlayUv);
#endif
#ifdef MASK
    vec2 isInside = step(abs(overlayUv - 0.5), vec2(0.5));
    pixel *= dot(texture(overlay, overlayUv).rgb, vec3(0.299, 0.587, 0.114)) * isInside.x * isInside.y;
#endif
})";

// A shader that does not compile makes the link fail, which is where `build` notices.
void attach(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks it for deletion: it lives on while attached to the program.
    glDeleteShader(shader);
}

GLuint build(bool isTextured, Overlay overlay) {
    // The version must come before everything else in the source, so the defines follow it.
    std::string head = "#version 300 es\n";
    if (isTextured)
        head += "#define TEXTURED\n";
    if (overlay != Overlay::None)
        head += overlay == Overlay::Mask ? "#define MASK\n" : "#define FILL\n";

    const GLuint program = glCreateProgram();
    attach(program, GL_VERTEX_SHADER, head + VertexShader);
    attach(program, GL_FRAGMENT_SHADER, head + FragmentShader);
    glLinkProgram(program);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        std::array<char, 256> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("cannot draw: the driver rejects a shader: ") + log.data());
    }
    // Uniforms are set on the program in use. `picture` keeps its initial unit, 0; without an
    // overlay the location is -1, which is ignored.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "overlay"), 1);
    return program;
}

} // namespace

void GlVertex::describe() {
    const auto attribute = [](GLuint location, GLint count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        // Bytes are normalised, so a colour's 255 reaches the shader as 1.0.
        glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(GlVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, offsetof(GlVertex, position));
    attribute(1, 2, GL_FLOAT, offsetof(GlVertex, uv));
    attribute(2, 2, GL_FLOAT, offsetof(GlVertex, overlayUv));
    attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(GlVertex, color));
}

GlPrograms::~GlPrograms() {
    for (const auto& entry : programs_)
        glDeleteProgram(entry.second);
}

void GlPrograms::use(bool isTextured, Overlay overlay) {
    // A new entry starts at 0, and stays so if `build` throws, so the next use tries again.
    unsigned& program = programs_[{isTextured, overlay}];
    if (program == 0)
        program = build(isTextured, overlay);
    glUseProgram(program);
}

} // namespace morvane
