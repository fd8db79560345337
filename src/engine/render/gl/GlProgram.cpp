/*
 * Compiles and links shader programs in two steps, so a caller can do other work while the driver
 * builds. Begin starts both stages and the link without asking for results, Done polls, and Finish
 * collects the outcome; Build runs Begin and Finish back to back. A build in progress lives in
 * `pending_` and its two shaders, apart from `program_`, which stays usable until Finish swaps in
 * a successfully linked replacement.
 */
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
    // A desktop build can still be given an ES context, whose version string has this prefix.
    return version != nullptr && std::string_view(version).starts_with("OpenGL ES");
#endif
}

// GLSL allows only comments and white space ahead of #version, so shader bodies must not bring
// their own.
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
    // The reported length includes the terminating zero, which is stripped below along with
    // trailing newlines.
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Hands the source to the driver; the status is read in Finish (asking now would wait for it).
GLuint StartCompile(GLenum stage, std::string_view body) {
    std::string_view header = ShaderHeader();
    const char* sources[2] = {header.data(), body.data()};
    // Explicit lengths, because a string_view need not end in a zero.
    const GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
    GLuint shader = glCreateShader(stage);
    if (!shader) return 0;
    glShaderSource(shader, 2, sources, lengths);
    glCompileShader(shader);
    return shader;
}

bool Compiled(std::string_view name, GLenum stage, GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    Log::Error("Shader '" + std::string(name) + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + InfoLog(shader, false));
    return false;
}

#ifndef GL_COMPLETION_STATUS_KHR
#define GL_COMPLETION_STATUS_KHR 0x91B1
#endif

}  // namespace

bool HasExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && name == e) return true;
    }
    return false;
}

GlProgram::~GlProgram() {
    DropPending();
    if (program_) glDeleteProgram(program_);
}

void GlProgram::DropPending() {
    if (vertex_) glDeleteShader(vertex_);
    if (fragment_) glDeleteShader(fragment_);
    if (pending_) glDeleteProgram(pending_);
    vertex_ = fragment_ = pending_ = 0;
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    return Begin(name, vertexBody, fragmentBody) && Finish();
}

bool GlProgram::Begin(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      bool parallel) {
    // Abandons a build still in progress, so its objects do not leak when the fields are
    // overwritten.
    DropPending();
    name_ = std::string(name);
    parallel_ = parallel;
    vertex_ = StartCompile(GL_VERTEX_SHADER, vertexBody);
    fragment_ = StartCompile(GL_FRAGMENT_SHADER, fragmentBody);
    pending_ = glCreateProgram();
    if (!vertex_ || !fragment_ || !pending_) {
        Log::Error("Shader '" + name_ + "': the driver makes no shader or program object");
        DropPending();
        return false;
    }
    glAttachShader(pending_, vertex_);
    glAttachShader(pending_, fragment_);
    // Linked at once, even if a stage failed: the link fails too, and Finish reports the stage.
    glLinkProgram(pending_);
    return true;
}

bool GlProgram::Done() const {
    // Without `parallel` there is no status to poll, so this says done and Finish may block. The
    // query below is valid only where the driver offers parallel shader compilation.
    if (!pending_ || !parallel_) return true;
    GLint done = GL_TRUE;
    glGetProgramiv(pending_, GL_COMPLETION_STATUS_KHR, &done);
    return done == GL_TRUE;
}

bool GlProgram::Finish() {
    if (!pending_) return false;
    GLint linked = GL_FALSE;
    glGetProgramiv(pending_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // Stops at the first failing stage: if both fail, only the vertex log is written. The link
        // log is used only when both stages compiled.
        if (Compiled(name_, GL_VERTEX_SHADER, vertex_) && Compiled(name_, GL_FRAGMENT_SHADER, fragment_)) {
            Log::Error("Shader '" + name_ + "' does not link: " + InfoLog(pending_, true));
        }
        DropPending();
        return false;
    }
    const GLuint program = pending_;
    // Zeroed first, or DropPending would delete the program just linked.
    pending_ = 0;
    DropPending();  // the shaders: the linked program keeps what it needs
    // Uniform locations from the old program do not carry over; they have to be looked up again
    // after a rebuild.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

// Also -1 when the linker dropped an unused uniform; glUniform calls silently ignore that
// location.
int GlProgram::Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

void GlProgram::SetSampler(const char* name, int unit) const {
    // glUniform1i writes to the program in use, so this one is bound first, and it stays bound
    // afterwards.
    Use();
    glUniform1i(Uniform(name), unit);
}

}  // namespace engine::gl
