#pragma once

#include <string>
#include <string_view>

namespace engine::gl {

// True when the current context is OpenGL ES (its GL_VERSION starts with "OpenGL ES"); always
// true in GLES builds. Without a current context: the build's own kind.
bool CurrentContextIsEs();

// The first lines of every shader, for the current context: "#version 330 core" on desktop GL,
// "#version 300 es" with default precisions on GLES/WebGL (also a desktop driver's ES context).
// Shader bodies are written to the common subset of the two.
std::string_view ShaderHeader();

// True when the current context lists `name` among its extensions.
bool HasExtension(std::string_view name);

// A linked vertex + fragment program. Bodies are given without a #version line; the header above
// is put in front of both. Needs a current context; not copyable.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links. False, with an error logged that names the program and quotes the
    // driver's message, when either stage or the link fails; the previous program (if any) stays.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);

    // Build in two halves, so that a driver with GL_KHR_parallel_shader_compile works on it while
    // the caller does other things. Begin hands both stages and the link to the driver (false,
    // with the error logged, only when no shader object can be made). Finish waits for the driver
    // if it has not finished yet and gives Build's result. `parallel` says whether the context's
    // extension may be asked if the build is done (Done is always true without it).
    bool Begin(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               bool parallel = false);
    bool Done() const;
    bool Finish();
    bool pending() const { return pending_ != 0; }


    unsigned id() const { return program_; }
    bool valid() const { return program_ != 0; }
    void Use() const;
    // -1 when the program has no such active uniform.
    int Uniform(const char* name) const;
    // Points a sampler uniform at a texture unit (uses the program).
    void SetSampler(const char* name, int unit) const;

private:
    void DropPending();

    unsigned program_ = 0;
    unsigned pending_ = 0;
    unsigned vertex_ = 0;
    unsigned fragment_ = 0;
    bool parallel_ = false;
    std::string name_;
};

}  // namespace engine::gl
