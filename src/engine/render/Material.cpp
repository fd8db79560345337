/*
 * Sets up and copies materials, with the shader kind deciding the starting draw state. The
 * constructor goes through SetShader, so a new material and a switched one get the same defaults.
 * Colours set by name are split between the color field and the property block.
 */
#include "engine/render/Material.h"

#include <utility>

#include "engine/core/EnumNames.h"

namespace engine {

namespace {
const int kColorId = Shader::PropertyToID("_Color");
constexpr auto kBlendModes = MakeEnumNames(
    std::pair{BlendMode::Alpha, "Alpha"},
    std::pair{BlendMode::Additive, "Additive"});
}  // namespace

const char* ToString(BlendMode value) { return kBlendModes.Name(value).data(); }
bool Parse(std::string_view text, BlendMode& out) { return kBlendModes.ParseInto(text, out); }

Material::Material(ShaderKind kind) { SetShader(kind); }

std::shared_ptr<Material> Material::Clone() const {
    // The constructor runs SetShader, which resets the queue and both flags, so the fields must be
    // copied after it. The texture pointer is shared, not duplicated.
    auto copy = std::make_shared<Material>(shader_);
    copy->name = name + " (Instance)";
    copy->color = color;
    copy->mainTexture = mainTexture;
    copy->renderQueue = renderQueue;
    copy->transparent = transparent;
    copy->doubleSided = doubleSided;
    copy->blendMode = blendMode;
    copy->properties = properties;
    return copy;
}

int Material::DefaultQueue(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit: return RenderQueue::kGeometry;
        case ShaderKind::Sprite:
        case ShaderKind::RadialFill:
        case ShaderKind::Particle:
        case ShaderKind::UI: return RenderQueue::kTransparent;
    }
    return RenderQueue::kGeometry;
}

// Custom queue or flag values must be set after this call. Sprite gives queue 3000, transparent
// and double-sided; Lit gives 2000 with both flags off. Colour, texture and blend mode stay as
// they were.
void Material::SetShader(ShaderKind kind) {
    shader_ = kind;
    renderQueue = DefaultQueue(kind);
    transparent = renderQueue >= RenderQueue::kTransparent;
    doubleSided = kind != ShaderKind::Lit && kind != ShaderKind::Unlit;
}

void Material::SetColor(std::string_view property, const glm::vec4& rgba) {
    if (Shader::PropertyToID(property) == kColorId) {
        color = rgba;
    } else {
        properties.SetColor(property, rgba);
    }
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (Shader::PropertyToID(property) == kColorId) return color;
    return properties.GetColor(property);
}

}  // namespace engine
