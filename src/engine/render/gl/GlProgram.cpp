#include "engine/render/gl/GlProgram.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/Gl.h"

namespace engine::gl {

bool CurrentContextIsEs() {
#if defined(SKYSTRIKE_GLES)
    return true;
#else
    // Asked on every build of a program: a string compare next to a shader compile costs nothing.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr && std::string_view(version).starts_with("OpenGL ES");
#endif
}

std::string_view ShaderHeader() {
    if (CurrentContextIsEs()) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    std::string_view header = ShaderHeader();
    const char* sources[2] = {header.data(), body.data()};
    const GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, sources, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Shader '" + std::string(name) + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    if (!vs) return false;
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Shader '" + std::string(name) + "' does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

void GlProgram::SetSampler(const char* name, int unit) const {
    Use();
    glUniform1i(Uniform(name), unit);
}

}  // namespace engine::gl
