#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a material is drawn with. The GL backend holds one program per kind; headless runs only
// carry the kind along.
//   Lit         shaded by the scene's lights ("_Color", main texture)
//   Unlit       flat colour and texture
//   Sprite      sprite texture times the renderer colour, alpha blended
//   RadialFill  sprite revealed as a pie: "_Fill", "_StartAngle", "_Clockwise", "_Invert",
//               "_Softness", "_Center" (uv x, uv y, -, -)
//   Particle    additive-or-alpha billboards of particle systems
//   UI          canvas elements
enum class ShaderKind { Lit, Unlit, Sprite, RadialFill, Particle, UI };

const char* ToString(ShaderKind kind);
// False (and `out` untouched) for an unknown name.
bool Parse(std::string_view name, ShaderKind& out);

// Shader property ids: a name is interned once per process and then compared as an int.
class Shader {
public:
    // Stable for the life of the process; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    // The name of an id made by PropertyToID, or "" for an unknown id.
    static std::string PropertyName(int id);
};

}  // namespace engine
