#pragma once

#include <string>
#include <string_view>

namespace engine::gl {

// Shader bodies of the world passes (without #version; GlProgram adds the header).
// The world vertex and fragment bodies are shared by every material kind; `WorldDefines` picks
// the kind's path with a #define put in front of both.
std::string_view WorldVertexBody();
std::string_view WorldFragmentBody();
// "#define KIND_LIT\n" and so on, for ShaderKind values as ints (Lit, Unlit, Sprite, RadialFill, Particle).
std::string WorldDefines(int shaderKind);
std::string_view ShadowVertexBody();
std::string_view ShadowFragmentBody();
// A full-screen triangle with the vertical sky gradient.
std::string_view SkyVertexBody();
std::string_view SkyFragmentBody();

}  // namespace engine::gl
