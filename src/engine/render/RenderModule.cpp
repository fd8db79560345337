/*
 * Lets templates describe render components and lets resource paths produce render assets. One
 * entry point ties template field names to component members, and the FieldCodec specialisations
 * turn template values into the particle ranges, colours and bursts those fields hold. The other
 * hands the loader functions to a ResourceSystem. Sprites and textured materials fetch their
 * texture back through Resources by path, so they depend on the texture loader being registered as
 * well. A loader answers null when it cannot supply the asset, while a faulty sprite sidecar costs
 * the sprite only its border.
 */
#include "engine/render/RenderModule.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/CurveJson.h"

namespace engine {

// Template readers for the particle modules' value types.

template <>
struct FieldCodec<ParticleSystem::MinMaxFloat> : detail::PlainCodec<ParticleSystem::MinMaxFloat> {
    // Tells the two forms apart by the value's kind: 2.5 goes to the one-value constructor, [1, 3]
    // becomes the range 1 to 3. `out` is assigned only after a successful read, so a failure
    // leaves the caller's value as it was.
    static bool Parse(const TemplateValue& v, ParticleSystem::MinMaxFloat& out, FieldParseContext& ctx) {
        if (v.kind == TemplateValue::Kind::Number) {
            out = ParticleSystem::MinMaxFloat(static_cast<float>(v.number));
            return true;
        }
        glm::vec2 range(0.0f);
        if (!detail::ParseNumbers(v, range, ctx, "expected a number or [min, max]")) return false;
        out = ParticleSystem::MinMaxFloat(range.x, range.y);
        return true;
    }
};

// Reads a start colour given either as one colour or as a pair of colours that bound a range.
template <>
struct FieldCodec<ParticleSystem::MinMaxColor> : detail::PlainCodec<ParticleSystem::MinMaxColor> {
    static bool Parse(const TemplateValue& v, ParticleSystem::MinMaxColor& out, FieldParseContext& ctx) {
        // Both forms are arrays, so the length and the first element decide: [[1, 0, 0, 1], [0, 0,
        // 1, 1]] is a range, [1, 0, 0, 1] is a single colour. A two-element array that starts with
        // a number falls through to the single-colour read, whose message names both forms.
        if (v.kind == TemplateValue::Kind::Array && v.items.size() == 2 &&
            v.items[0].kind == TemplateValue::Kind::Array) {
            glm::vec4 lo(0.0f), hi(0.0f);
            {
                // The scope marks which element a fault belongs to. The braces around it end it
                // before the one for "1" opens, so the second index is not nested under the first.
                FieldParseContext::Scope scope(ctx, "0");
                if (!detail::ParseNumbers(v.items[0], lo, ctx, "expected [r, g, b, a]")) return false;
            }
            FieldParseContext::Scope scope(ctx, "1");
            if (!detail::ParseNumbers(v.items[1], hi, ctx, "expected [r, g, b, a]")) return false;
            out = ParticleSystem::MinMaxColor(lo, hi);
            return true;
        }
        glm::vec4 c(0.0f);
        if (!detail::ParseNumbers(v, c, ctx, "expected [r, g, b, a] or [[r, g, b, a], [r, g, b, a]]")) return false;
        out = ParticleSystem::MinMaxColor(c);
        return true;
    }
};

// Reads a burst from [time, count]. Zero is accepted for both; a negative number in either place
// fails before `out` is touched.
template <>
struct FieldCodec<ParticleSystem::Burst> : detail::PlainCodec<ParticleSystem::Burst> {
    static bool Parse(const TemplateValue& v, ParticleSystem::Burst& out, FieldParseContext& ctx) {
        glm::vec2 b(0.0f);
        if (!detail::ParseNumbers(v, b, ctx, "expected [time, count]")) return false;
        if (b.x < 0.0f || b.y < 0.0f) return ctx.Fail("a burst's time and count may not be negative");
        out.time = b.x;
        // The count is read as a float along with the time, and the cast drops any fraction: [0.5,
        // 20.9] gives 20 particles at 0.5.
        out.count = static_cast<int>(b.y);
        return true;
    }
};

namespace {

// The first folder of a resource path picks the loader. These names serve both the registration
// below and the path checks inside the loaders, so the two cannot drift apart.
constexpr std::string_view kTextures = "textures";
constexpr std::string_view kSprites = "sprites";
constexpr std::string_view kMaterials = "materials";
constexpr std::string_view kMeshes = "meshes";

// The asset is named after its resource path, not the file on disk. A failed load passes through
// as null.
std::shared_ptr<Asset> LoadTexture(const std::filesystem::path& file, std::string_view path) {
    auto tex = Texture2D::LoadFromFile(file);
    if (tex) tex->name = std::string(path);
    return tex;
}

// The optional "<texture>.sprite.json" beside a texture: {"border": [l, b, r, t]}. A bad one logs
// one line and leaves the sprite without a border, so a typo shows as a stretched frame, not a gap.
void ReadSpriteSidecar(const std::filesystem::path& file, Sprite& sprite) {
    // The error_code overload keeps a file system error from throwing. Such an error reads as "not
    // there", so the sprite silently goes without a border, as it does when there is no sidecar.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    Json doc;
    std::string error;
    if (!ReadJsonFile(file, file.string(), JsonLimits::Asset(), doc, error)) {
        Log::Error(error);
        return;
    }
    JsonReader r(doc, file.string());
    glm::vec4 border(0.0f);
    if (r.ExpectObject()) {
        // Unknown members are refused before the border is read. From the first fault on r.ok() is
        // false, which skips the remaining steps and leads to the single log line at the end.
        r.ForEachMember([](std::string_view name, const JsonReader& member) {
            if (name != "border") member.Fail("unknown member");
        });
        // The prefilled zeros pass the length check, so a document that leaves them untouched
        // yields a zero border. A list of another length, such as [8, 8], is refused before the
        // four elements are indexed.
        std::vector<float> edges{0.0f, 0.0f, 0.0f, 0.0f};
        if (r.ok()) r.Read("border", edges);
        if (r.ok() && edges.size() != 4) r.Fail("expected [left, bottom, right, top]", "border");
        if (r.ok()) border = glm::vec4(edges[0], edges[1], edges[2], edges[3]);
    }
    if (r.ok()) {
        // SetBorder answers with a reason, empty when it accepts the border. The reason is handed
        // to the reader so that it is logged the same way as a parsing fault.
        if (std::string why = sprite.SetBorder(border); !why.empty()) r.Fail(why, "border");
    }
    if (!r.ok()) Log::Error(r.error());
}

// Works from the resource path alone and ignores the file it is given: "sprites/ui/frame" leaves
// "ui/frame", which is loaded as "textures/ui/frame". A path outside the sprites folder, or one
// whose texture does not load, gives null.
std::shared_ptr<Asset> LoadSprite(const std::filesystem::path&, std::string_view path) {
    std::string_view rest;
    if (!ResourcePathIn(path, kSprites, &rest)) return nullptr;
    // Through Resources, so the texture is decoded once and shared with direct texture loads.
    auto tex = Resources::Load<Texture2D>(std::string(kTextures) + "/" + std::string(rest));
    if (!tex) return nullptr;
    auto sprite = Sprite::FromTexture(tex);
    if (!sprite) return nullptr;
    sprite->name = std::string(path);
    // The texture object does not tell where its file lies, so the path is located again to find
    // the sidecar's folder. For textures/hero.png the stem is "hero", which gives hero.sprite.json
    // in the same directory, whichever extension the texture has.
    const ResourceLocation texture = Resources::Locate(std::string(kTextures) + "/" + std::string(rest));
    if (texture.found()) ReadSpriteSidecar(texture.file.parent_path() / (texture.file.stem().string() + ".sprite.json"), *sprite);
    return sprite;
}

// There is no file behind a mesh path: in "meshes/Cube" the part after the folder is parsed as a
// PrimitiveType. A name that is not a primitive gives null without a log line.
std::shared_ptr<Asset> LoadMesh(const std::filesystem::path&, std::string_view path) {
    std::string_view rest;
    if (!ResourcePathIn(path, kMeshes, &rest)) return nullptr;
    PrimitiveType type = PrimitiveType::Cube;
    if (!Parse(rest, type)) return nullptr;
    return Mesh::Primitive(type);
}

// Reads a material document; false with `error` naming the fault.
bool ReadMaterial(const nlohmann::ordered_json& doc, Material& m, std::string& error) {
    // Writes components as it goes, so a bad third entry leaves the first two already changed.
    // That does no harm here, because a false result makes LoadMaterial drop the whole material.
    auto vec4 = [&](const nlohmann::ordered_json& v, const std::string& where, glm::vec4& out) {
        if (!v.is_array() || v.size() != 4) {
            error = where + ": expected [r, g, b, a]";
            return false;
        }
        for (size_t i = 0; i < 4; ++i) {
            if (!v[i].is_number()) {
                error = where + ": expected numbers";
                return false;
            }
            out[static_cast<int>(i)] = v[i].get<float>();
        }
        return true;
    };
    if (!doc.is_object()) {
        error = "expected an object";
        return false;
    }
    // The shader first: it sets the queue and blending defaults that later members override.
    if (auto it = doc.find("shader"); it != doc.end()) {
        ShaderKind kind = ShaderKind::Lit;
        if (!it->is_string() || !Parse(it->get<std::string>(), kind)) {
            error = "\"shader\": expected one of Lit, Unlit, Sprite, RadialFill, Particle, UI";
            return false;
        }
        m.SetShader(kind);
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        // Already applied above. Applying it again at its place in the document would reset a
        // queue or blending value read from a member before it.
        if (key == "shader") continue;
        if (key == "color") {
            if (!vec4(v, "\"color\"", m.color)) return false;
        } else if (key == "texture") {
            if (!v.is_string()) {
                error = "\"texture\": expected a resource path";
                return false;
            }
            // Loading by path through Resources lets materials share a texture. A texture that
            // cannot be loaded fails the whole material instead of leaving it untextured.
            m.mainTexture = Resources::Load<Texture2D>(v.get<std::string>());
            if (!m.mainTexture) {
                error = "\"texture\": no texture at \"" + CutText(v.get<std::string>(), kQuotedBytes) + "\"";
                return false;
            }
        } else if (key == "renderQueue") {
            // Only a number written as an integer passes: 2000 is accepted, 2000.0 is stored as
            // floating point and refused.
            if (!v.is_number_integer()) {
                error = "\"renderQueue\": expected an integer";
                return false;
            }
            // The JSON library keeps non-negative integers as unsigned and negative ones as
            // signed, so each is compared in its own type. Read as signed, 18446744073709551615
            // would turn into -1 and pass. With this check 3000000000 is refused too, instead of
            // being silently narrowed by get<int>() below.
            const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT32_MAX
                                                     : v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
            if (!fits) {
                error = "\"renderQueue\": integer out of 32-bit range";
                return false;
            }
            m.renderQueue = v.get<int>();
        } else if (key == "blend") {
            if (!v.is_string() || !Parse(v.get<std::string>(), m.blendMode)) {
                error = "\"blend\": expected \"Alpha\" or \"Additive\"";
                return false;
            }
        } else if (key == "transparent" || key == "doubleSided") {
            if (!v.is_boolean()) {
                error = "\"" + key + "\": expected true or false";
                return false;
            }
            (key == "transparent" ? m.transparent : m.doubleSided) = v.get<bool>();
        } else if (key == "floats" || key == "colors" || key == "vectors") {
            // The three tables differ only in the type of their values and the setter they end in,
            // so they share the object check and the loop.
            if (!v.is_object()) {
                error = "\"" + key + "\": expected an object of named values";
                return false;
            }
            for (auto p = v.begin(); p != v.end(); ++p) {
                // Names the table and the entry for the message, as in "colors"/_Tint: expected
                // numbers. The entry's name comes from the document, so it is cut to a bounded
                // length.
                std::string where = "\"" + key + "\"/" + CutText(p.key(), kQuotedBytes);
                if (key == "floats") {
                    if (!p->is_number()) {
                        error = where + ": expected a number";
                        return false;
                    }
                    m.SetFloat(p.key(), p->get<float>());
                } else {
                    glm::vec4 value(0.0f);
                    if (!vec4(*p, where, value)) return false;
                    if (key == "colors") {
                        m.SetColor(p.key(), value);
                    } else {
                        m.SetVector(p.key(), value);
                    }
                }
            }
        } else {
            // An unknown member is an error, not something to skip, so a misspelt "colour" is
            // reported instead of leaving the default in place. A new material setting therefore
            // needs its own branch above.
            error = "unknown member \"" + CutText(key, kQuotedBytes) + "\"";
            return false;
        }
    }
    return true;
}

// The material is filled in place and returned only if the entire document was read; on a fault
// the partly filled one is discarded. ReadMaterial's messages do not say which file they concern,
// so the file name is added here.
std::shared_ptr<Asset> LoadMaterial(const std::filesystem::path& file, std::string_view path) {
    Json doc;
    std::string error;
    if (!ReadJsonFile(file, file.string(), JsonLimits::Asset(), doc, error)) {
        Log::Error(error);
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = std::string(path);
    if (ReadMaterial(doc, *material, error)) return material;
    Log::Error(fmt::format("Material '{}': {}", file.string(), error));
    return nullptr;
}

// Builds a getter for a field inside one of the particle system's modules. A member pointer cannot
// reach through a nested member, so the module and the field are captured as two pointers:
// Get(&PS::main, &Main::duration) reads p.main.duration. The value is returned as a copy.
template <class M, class V>
auto Get(M ParticleSystem::*module, V M::*field) {
    return [module, field](const ParticleSystem& p) -> V { return (p.*module).*field; };
}
// The matching setter. It takes the value by copy and moves it into the field, so a list such as
// the bursts is not copied a second time.
template <class M, class V>
auto Set(M ParticleSystem::*module, V M::*field) {
    return [module, field](ParticleSystem& p, V v) { (p.*module).*field = std::move(v); };
}

}  // namespace

// Textures and materials are file kinds, with a folder and extensions to look for. Sprites and
// meshes have no files of their own, so they are plain loaders that check the path's folder
// themselves.
void RegisterRenderAssetLoaders(ResourceSystem& resources) {
    resources.AddFileKind("render-textures", {std::string(kTextures), {".png", ".jpg"}, false, LoadTexture});
    resources.AddFileKind("render-materials", {std::string(kMaterials), {".json"}, false, LoadMaterial});
    resources.AddLoader(LoadSprite, "render-sprites");
    // Ties the sprites folder to the textures folder, where the files behind sprites lie.
    resources.AddFolderAlias(std::string(kSprites), std::string(kTextures));
    resources.AddLoader(LoadMesh, "render-meshes");
}

// The field names are the template format: renaming one breaks the templates that use it. Members
// with a matching type are bound directly; the others go through a getter and setter pair that
// converts or has a side effect.
void RegisterRenderComponents() {
    using PS = ParticleSystem;
    using Main = PS::MainModule;
    using Emission = PS::EmissionModule;
    using Shape = PS::ShapeModule;

    ComponentRegistry::Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh);
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
        .Field("materials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
        .Field("material", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
    // Offers a single material and no shadow flags, unlike MeshRenderer, although the shared
    // fields come from the same Renderer members.
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("material", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &Renderer::sortingOrder);
    // Two fields change shape on the way. The culling mask is unsigned in the camera and int in a
    // template; the casts keep its bits, so -1 sets all 32. The rect travels as a vec4 whose z is
    // the width and w the height.
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field(
            "cullingMask", [](const Camera& c) { return static_cast<int>(c.cullingMask); },
            [](Camera& c, int mask) { c.cullingMask = static_cast<uint32_t>(mask); })
        .Field(
            "rect", [](const Camera& c) { return glm::vec4(c.rect.x, c.rect.y, c.rect.width, c.rect.height); },
            [](Camera& c, glm::vec4 r) { c.rect = {r.x, r.y, r.z, r.w}; });
    ComponentRegistry::Register<Light>("Light")
        .Field("lightType", &Light::type)  // "type" names the component in a template
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    // The modules are flattened into one list of names, so "emission" and "shape" are just the
    // on/off switches of their modules, and settings such as "rateOverTime" or "radius" stand
    // beside them. Order matters where a setter also changes another field: the field it changes
    // has to be declared after it.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", Get(&PS::main, &Main::duration), Set(&PS::main, &Main::duration))
        .Field("looping", Get(&PS::main, &Main::looping), Set(&PS::main, &Main::looping))
        .Field("startDelay", Get(&PS::main, &Main::startDelay), Set(&PS::main, &Main::startDelay))
        .Field("startLifetime", Get(&PS::main, &Main::startLifetime), Set(&PS::main, &Main::startLifetime))
        .Field("startSpeed", Get(&PS::main, &Main::startSpeed), Set(&PS::main, &Main::startSpeed))
        .Field("startSize", Get(&PS::main, &Main::startSize), Set(&PS::main, &Main::startSize))
        .Field("startRotation", Get(&PS::main, &Main::startRotation), Set(&PS::main, &Main::startRotation))
        .Field("startColor", Get(&PS::main, &Main::startColor), Set(&PS::main, &Main::startColor))
        .Field("gravityModifier", Get(&PS::main, &Main::gravityModifier), Set(&PS::main, &Main::gravityModifier))
        .Field("simulationSpace", Get(&PS::main, &Main::simulationSpace), Set(&PS::main, &Main::simulationSpace))
        .Field("simulationSpeed", Get(&PS::main, &Main::simulationSpeed), Set(&PS::main, &Main::simulationSpeed))
        .Field("useUnscaledTime", Get(&PS::main, &Main::useUnscaledTime), Set(&PS::main, &Main::useUnscaledTime))
        .Field("maxParticles", Get(&PS::main, &Main::maxParticles), Set(&PS::main, &Main::maxParticles))
        .Field("playOnAwake", Get(&PS::main, &Main::playOnAwake), Set(&PS::main, &Main::playOnAwake))
        .Field("stopAction", Get(&PS::main, &Main::stopAction), Set(&PS::main, &Main::stopAction))
        .Field("emission", Get(&PS::emission, &Emission::enabled), Set(&PS::emission, &Emission::enabled))
        .Field("rateOverTime", Get(&PS::emission, &Emission::rateOverTime), Set(&PS::emission, &Emission::rateOverTime))
        .Field("bursts", Get(&PS::emission, &Emission::bursts), Set(&PS::emission, &Emission::bursts))
        .Field("shape", Get(&PS::shape, &Shape::enabled), Set(&PS::shape, &Shape::enabled))
        .Field("shapeType", Get(&PS::shape, &Shape::shapeType), Set(&PS::shape, &Shape::shapeType))
        .Field("radius", Get(&PS::shape, &Shape::radius), Set(&PS::shape, &Shape::radius))
        .Field("angle", Get(&PS::shape, &Shape::angle), Set(&PS::shape, &Shape::angle))
        .Field("boxSize", Get(&PS::shape, &Shape::boxSize), Set(&PS::shape, &Shape::boxSize))
        .Field(
            "sizeOverLifetime", [](const PS& p) { return p.sizeOverLifetime.size; },
            [](PS& p, AnimationCurve c) {
                p.sizeOverLifetime.size = std::move(c);
                p.sizeOverLifetime.enabled = true;
            })
        // After the curve, so a copy keeps a module that was switched off.
        .Field("sizeOverLifetimeEnabled", Get(&PS::sizeOverLifetime, &PS::SizeOverLifetimeModule::enabled),
               Set(&PS::sizeOverLifetime, &PS::SizeOverLifetimeModule::enabled))
        .Field(
            "colorOverLifetime", [](const PS& p) { return p.colorOverLifetime.color; },
            [](PS& p, Gradient g) {
                // Works like the size curve: this setter switches the module on, so
                // "colorOverLifetimeEnabled" has to stay below it, or a copy of a system with its
                // gradient turned off would come out with it on.
                p.colorOverLifetime.color = std::move(g);
                p.colorOverLifetime.enabled = true;
            })
        .Field("colorOverLifetimeEnabled", Get(&PS::colorOverLifetime, &PS::ColorOverLifetimeModule::enabled),
               Set(&PS::colorOverLifetime, &PS::ColorOverLifetimeModule::enabled))
        .Field("material", &PS::material)
        .Field("sortingOrder", &PS::sortingOrder)
        .Field(
            "randomSeed", [](const PS& p) { return static_cast<int>(p.randomSeed); },
            [](PS& p, int seed) {
                // The seed passes through int with its bits kept: 4294967295 is read out as -1 and
                // comes back unchanged. Setting it also turns the automatic seed off, which would
                // otherwise stay on for a copy of an automatically seeded system;
                // "useAutoRandomSeed", declared next, restores the source's choice.
                p.randomSeed = static_cast<uint32_t>(seed);
                p.useAutoRandomSeed = false;
            })
        .Field("useAutoRandomSeed", &PS::useAutoRandomSeed);
}

}  // namespace engine
