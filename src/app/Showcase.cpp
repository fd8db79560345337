/*
 * Builds a demonstration scene entirely in code, with primitive meshes, a computed texture and
 * interface objects. RegisterShowcaseScene hands the scene manager a callback; when that runs,
 * BuildShowcase makes the camera and the sun, then one lit material that the ground, the towers
 * and the plane share. Their colours differ through property blocks set per renderer, so the
 * material itself is never changed. The explosion, the aim marker and the interface panel follow,
 * each set up on its own. Once the scene is built, the code here acts again only through
 * ShowcaseMotion's frame update and the button's click handler.
 */
#include "app/Showcase.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace app {

namespace {

using engine::GameObject;
using engine::RectTransform;

// Splits a 0xRRGGBB value into channels from 0 to 1, with alpha fixed at 1. For example, 0xE8483B
// gives 232/255, 72/255 and 59/255, about (0.91, 0.28, 0.23). A translucent colour has to be
// written as a vec4 instead, as BuildPanel does.
glm::vec4 Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

// The game's part palette: red, green, blue, yellow, white.
constexpr std::array<int, 5> kPalette = {0xE8483B, 0x4CC35A, 0x3A86E8, 0xF6C632, 0xF2F2F2};

// Takes the material as shared, so a change made to it later shows on each object that uses it.
// Colour for a single object goes through Tint.
engine::MeshRenderer& AddMesh(GameObject& go, engine::PrimitiveType shape, const std::shared_ptr<engine::Material>& m) {
    go.AddComponent<engine::MeshFilter>().mesh = engine::Mesh::Primitive(shape);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(m);
    return renderer;
}

// Position, scale and angles are local to the parent; a null parent leaves the object at the root.
// The result always carries a MeshRenderer, which is why callers dereference GetComponent without
// a null check.
GameObject& Part(const char* name, engine::Transform* parent, engine::PrimitiveType shape,
                 const std::shared_ptr<engine::Material>& material, glm::vec3 position, glm::vec3 scale,
                 glm::vec3 euler = glm::vec3(0.0f)) {
    auto& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.transform().SetLocalEulerAngles(euler);
    AddMesh(go, shape, material);
    return go;
}

// Overrides the colour for this renderer alone, so many differently coloured parts can keep one
// material.
void Tint(engine::Renderer& renderer, const glm::vec4& color) {
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", color);
    renderer.SetPropertyBlock(block);
}

// Spins its object about local Z (the propeller) and lets the plane bob, so a window shows motion.
class ShowcaseMotion final : public engine::Component {
public:
    // Not owned. BuildPlane points it at a child of the object that carries this component; Update
    // skips the spin while it is null.
    engine::Transform* propeller = nullptr;
    // The height the bobbing swings around. It has to match the plane's starting height, because
    // Update overwrites y on each frame.
    float baseHeight = 0.0f;

    void Update() override {
        float t = engine::Time::time();
        // Scaling by the frame time keeps the speed at 900 degrees a second, or 2.5 turns, at any
        // frame rate: a frame of 1/60 s turns it by 15 degrees.
        if (propeller) propeller->Rotate(glm::vec3(0.0f, 0.0f, 900.0f * engine::Time::deltaTime()));
        glm::vec3 p = transform().localPosition();
        // Computed from the absolute time rather than added up, so the height can't drift: it
        // stays within 0.15 of baseHeight, with a period of about 3.7 s. Only y is replaced; x and
        // z keep their values.
        p.y = baseHeight + 0.15f * std::sin(t * 1.7f);
        transform().SetLocalPosition(p);
        // Rolls up to 6 degrees either way in about 7 s, out of step with the bobbing. This
        // replaces all three local angles, so a heading set elsewhere on the plane would be lost.
        transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 6.0f * std::sin(t * 0.9f)));
    }
};

void BuildGround(const std::shared_ptr<engine::Material>& lit) {
    auto& ground = Part("Ground", nullptr, engine::PrimitiveType::Plane, lit, glm::vec3(0.0f, 0.0f, 18.0f),
                        glm::vec3(6.0f, 1.0f, 8.0f));
    Tint(*ground.GetComponent<engine::MeshRenderer>(), Rgb(0x8BC86A));

    // Blocks of towers made of unit parts, in the palette, on a grid of streets.
    auto& city = GameObject::Create("Buildings");
    int parts = 0;
    for (int bx = -3; bx <= 3; ++bx) {
        for (int bz = 0; bz < 6; ++bz) {
            // The 21 cancels the lowest bx term (-3 * 7), so the remainder is never negative and
            // towers have 2 to 6 floors. Block (-3, 0) gives 0 and so 2 floors; block (0, 1) gives
            // 34 % 5 = 4 and so 6.
            float height = 2.0f + static_cast<float>((bx * 7 + bz * 13 + 21) % 5);
            glm::vec3 base(static_cast<float>(bx) * 5.0f, 0.0f, 6.0f + static_cast<float>(bz) * 6.0f);
            for (int y = 0; y < static_cast<int>(height); ++y) {
                for (int i = 0; i < 4; ++i) {
                    // Four parts make a 2 by 2 floor: i % 2 picks the x side and i / 2 the z side.
                    // Steps of 1.05 and 1.02 leave thin gaps between unit cubes, and the 0.5 lifts
                    // the lowest cube's centre so that it rests on the ground.
                    glm::vec3 offset(static_cast<float>(i % 2) * 1.05f, 0.5f + static_cast<float>(y) * 1.02f,
                                     static_cast<float>(i / 2) * 1.05f);
                    auto& part = Part("Part", &city.transform(), engine::PrimitiveType::Cube, lit, base + offset,
                                      glm::vec3(1.0f));
                    // Adding 3 keeps the index from going negative at bx = -3. Each floor moves
                    // one palette entry on, so block (-3, 0) starts red and has green above.
                    int colour = (bx + 3 + bz * 2 + y) % static_cast<int>(kPalette.size());
                    Tint(*part.GetComponent<engine::MeshRenderer>(), Rgb(kPalette[static_cast<size_t>(colour)]));
                    ++parts;
                }
            }
        }
    }
    (void)parts;
}

void BuildPlane(const std::shared_ptr<engine::Material>& lit) {
    auto& plane = GameObject::Create("Plane");
    plane.transform().SetLocalPosition(glm::vec3(0.0f, 6.0f, 4.0f));
    // The root carries no scale of its own, so the parts' sizes aren't stretched and moving the
    // root moves the whole plane.
    auto* root = &plane.transform();
    auto body = [&](const char* name, engine::PrimitiveType shape, glm::vec3 pos, glm::vec3 scale, glm::vec3 euler,
                    int colour) -> GameObject& {
        auto& go = Part(name, root, shape, lit, pos, scale, euler);
        Tint(*go.GetComponent<engine::MeshRenderer>(), Rgb(colour));
        return go;
    };
    // The 90 degree turn about x lays the cylinder's y axis along z, so the 1.3 in the y scale
    // becomes length from nose to tail. The nose is towards +z.
    body("Fuselage", engine::PrimitiveType::Cylinder, {0, 0, 0}, {0.7f, 1.3f, 0.7f}, {90, 0, 0}, 0xF2F2F2);
    body("Nose", engine::PrimitiveType::Cone, {0, 0, 1.55f}, {0.7f, 0.6f, 0.7f}, {90, 0, 0}, 0xE8483B);
    body("Wing", engine::PrimitiveType::Cube, {0, -0.1f, 0.2f}, {4.2f, 0.12f, 0.9f}, {0, 0, 0}, 0xE8483B);
    body("Tailplane", engine::PrimitiveType::Cube, {0, 0.05f, -1.15f}, {1.6f, 0.08f, 0.5f}, {0, 0, 0}, 0xE8483B);
    body("Fin", engine::PrimitiveType::Cube, {0, 0.45f, -1.15f}, {0.08f, 0.8f, 0.5f}, {0, 0, 0}, 0xF6C632);
    body("Cockpit", engine::PrimitiveType::Sphere, {0, 0.3f, 0.45f}, {0.45f, 0.35f, 0.6f}, {0, 0, 0}, 0x3A86E8);
    auto& propeller =
        body("Propeller", engine::PrimitiveType::Cube, {0, 0, 1.9f}, {1.3f, 0.12f, 0.05f}, {0, 0, 0}, 0x333333);
    auto& motion = plane.AddComponent<ShowcaseMotion>();
    motion.propeller = &propeller.transform();
    // Same value as the y given to the plane's position above; change both together.
    motion.baseHeight = 6.0f;
}

void BuildExplosion() {
    auto& go = GameObject::Create("Explosion");
    go.transform().SetPosition(glm::vec3(-5.0f, 3.0f, 14.0f));
    go.transform().SetEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));  // the cone opens upwards
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.duration = 1.5f;
    ps.main.looping = true;
    ps.main.startLifetime = {0.6f, 1.2f};
    ps.main.startSpeed = {2.0f, 6.0f};
    ps.main.startSize = {0.4f, 1.1f};
    ps.main.startColor = {Rgb(0xFFB020), Rgb(0xFF4A1C)};
    ps.main.gravityModifier = 0.2f;
    // A fixed seed, with the automatic one switched off, makes the burst repeatable from run to
    // run. Both must be set before Simulate.
    ps.randomSeed = 7;
    ps.useAutoRandomSeed = false;
    ps.emission.rateOverTime = 0.0f;
    // With a continuous rate of zero, all particles come from this burst of 80 at the start of
    // each 1.5 s loop. The longest lifetime is 1.2 s, so one burst has died out before the next.
    ps.emission.bursts = {engine::ParticleSystem::Burst{0.0f, 80}};
    ps.shape.shapeType = engine::ParticleShapeType::Sphere;
    ps.shape.radius = 0.6f;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    // Let the burst be well under way when a screenshot of an early frame is taken.
    ps.Simulate(0.35f);
}

void BuildAimMarker() {
    // A ring texture: white where the ring is, clear elsewhere, so the radial fill reads as a dial.
    const int size = 128;
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre and maps it to -1..1. For 128 pixels the ends are about
            // -0.992 and 0.992, so the ring is symmetric.
            float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Peaks at radius 0.78 and falls to 0 at 0.58 and 0.98, which keeps the ring inside
            // the texture's edge. The smoothstep below reaches full alpha once this value is 0.35,
            // so radii from 0.65 to 0.91 are solid and only the rims fade.
            float ring = glm::clamp(1.0f - std::abs(r - 0.78f) / 0.2f, 0.0f, 1.0f);
            texture->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, glm::smoothstep(0.0f, 0.35f, ring)));
        }
    }
    texture->Apply();
    auto& marker = GameObject::Create("AimMarker");
    // The small height keeps the marker from lying in the same plane as the ground at y = 0, where
    // the two would flicker.
    marker.transform().SetPosition(glm::vec3(0.0f, 0.05f, 3.6f));  // open ground before the first towers
    marker.transform().SetEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));  // flat on the ground, facing up
    marker.transform().SetLocalScale(glm::vec3(2.4f));
    auto& sprite = marker.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::FromTexture(texture, static_cast<float>(size));
    sprite.color = Rgb(0xFFE15A);
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::RadialFill);
    material->doubleSided = true;
    sprite.SetSharedMaterial(material);
    engine::MaterialPropertyBlock block;
    // Fills 0.6 of the dial, 216 of 360 degrees. The _Center below is the middle of the texture,
    // the point the ring was drawn around.
    block.SetFloat("_Fill", 0.6f);
    block.SetFloat("_StartAngle", 0.0f);
    block.SetFloat("_Clockwise", 1.0f);
    block.SetFloat("_Invert", 0.0f);
    block.SetFloat("_Softness", 0.01f);
    block.SetVector("_Center", glm::vec4(0.5f, 0.5f, 0.0f, 0.0f));
    sprite.SetPropertyBlock(block);
}

// Anchors are fractions of the parent and offsets are added to them. Zero offsets fill the anchor
// box exactly; where both anchors on an axis are equal, the offsets alone give the size, as with
// the slider's -18 and 18 for a height of 36.
RectTransform& UiRect(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 offsetMin = glm::vec2(0.0f), glm::vec2 offsetMax = glm::vec2(0.0f)) {
    // The object must be created with a RectTransform, since the cast on the next line is
    // dereferenced unchecked.
    auto& go = GameObject::Create<RectTransform>(name, &parent.transform());
    auto& rect = *go.transformAs<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

// Puts the text on a child that stretches over the whole parent, so the alignment works within the
// parent's area and the parent can hold an Image of its own.
engine::Text& Label(GameObject& parent, const std::string& text, int size, engine::TextAnchor alignment,
                    const glm::vec4& color = glm::vec4(1.0f)) {
    auto& rect = UiRect("Label", parent, {0, 0}, {1, 1});
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    return label;
}

void BuildPanel() {
    auto& canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvasObject.AddComponent<engine::Canvas>();

    // A card across the top of the portrait screen (reference 1080 × 1920).
    auto& panel = UiRect("Panel", canvasObject, {0.06f, 0.70f}, {0.94f, 0.96f});
    panel.gameObject().AddComponent<engine::Image>().color = glm::vec4(0.08f, 0.11f, 0.20f, 0.86f);

    auto& title = UiRect("Title", panel.gameObject(), {0, 0.72f}, {1, 1});
    Label(title.gameObject(), "SKYSTRIKE", 84, engine::TextAnchor::MiddleCenter, Rgb(0xFFD23F));

    auto& body = UiRect("Body", panel.gameObject(), {0.06f, 0.50f}, {0.94f, 0.72f});
    Label(body.gameObject(), "Renderer showcase: lit parts, shadows, fog, particles, sprites and text.", 34,
          engine::TextAnchor::MiddleCenter, glm::vec4(0.9f, 0.93f, 1.0f, 1.0f));

    // Volume-style slider.
    auto& sliderRect = UiRect("Slider", panel.gameObject(), {0.10f, 0.36f}, {0.90f, 0.36f}, {0, -18}, {0, 18});
    sliderRect.gameObject().AddComponent<engine::Image>().color = glm::vec4(0.03f, 0.05f, 0.10f, 1.0f);
    auto& slider = sliderRect.gameObject().AddComponent<engine::Slider>();
    auto& fillArea = UiRect("FillArea", sliderRect.gameObject(), {0, 0}, {1, 1});
    auto& fill = UiRect("Fill", fillArea.gameObject(), {0, 0}, {1, 1});
    fill.gameObject().AddComponent<engine::Image>().color = Rgb(0x4CC35A);
    slider.SetFillRect(&fill);
    auto& handleArea = UiRect("HandleArea", sliderRect.gameObject(), {0, 0}, {1, 1});
    // Both x anchors are 0, so the offsets make the handle 44 wide; vertically it reaches 14 past
    // the slider's 36 at each end, 64 in all.
    auto& handle = UiRect("Handle", handleArea.gameObject(), {0, 0}, {0, 1}, {-22, -14}, {22, 14});
    handle.gameObject().AddComponent<engine::Image>().color = glm::vec4(1.0f);
    slider.SetHandleRect(&handle);
    // Comes after both rects are attached, so the value is applied with fill and handle in place.
    slider.SetValue(0.65f);

    auto& buttonRect = UiRect("PlayButton", panel.gameObject(), {0.28f, 0.06f}, {0.72f, 0.26f});
    auto& buttonImage = buttonRect.gameObject().AddComponent<engine::Image>();
    buttonImage.color = Rgb(0xE8483B);
    auto& button = buttonRect.gameObject().AddComponent<engine::Button>();
    auto& buttonLabel = Label(buttonRect.gameObject(), "PLAY", 56, engine::TextAnchor::MiddleCenter);
    // Captures the label by reference, so the label must live as long as the button can be
    // clicked; here it is the button's own child. A click only swaps the text back and forth.
    button.onClick.AddListener([&buttonLabel] { buttonLabel.text = buttonLabel.text == "PLAY" ? "GO!" : "PLAY"; });

    // A level progress bar along the bottom, drawn as a filled image.
    auto& bar = UiRect("Progress", canvasObject, {0.10f, 0.05f}, {0.90f, 0.05f}, {0, -16}, {0, 16});
    bar.gameObject().AddComponent<engine::Image>().color = glm::vec4(0.0f, 0.0f, 0.0f, 0.45f);
    auto& barFill = UiRect("Fill", bar.gameObject(), {0, 0}, {1, 1});
    auto& barImage = barFill.gameObject().AddComponent<engine::Image>();
    barImage.color = Rgb(0xF6C632);
    barImage.type = engine::Image::Type::Filled;
    barImage.fillMethod = engine::Image::FillMethod::Horizontal;
    barImage.SetFillAmount(0.4f);
}

void BuildShowcase() {
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition(glm::vec3(0.0f, 14.0f, -8.0f));
    // Needs the position set first, as the direction is taken from where the camera stands.
    cameraObject.transform().LookAt(glm::vec3(0.0f, 2.0f, 14.0f));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 55.0f;
    camera.farClipPlane = 120.0f;
    camera.backgroundColor = Rgb(0x9ED4F5);

    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles(glm::vec3(50.0f, -35.0f, 0.0f));
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = Rgb(0xFFF4E0);
    light.intensity = 1.1f;
    light.shadows = engine::LightShadows::Soft;

    auto lit = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
    BuildGround(lit);
    BuildPlane(lit);
    BuildExplosion();
    BuildAimMarker();
    BuildPanel();
}

}  // namespace

void RegisterShowcaseScene() {
    // The callback ignores its scene argument, and nothing is built until the manager calls it.
    // Register before asking for kShowcaseScene.
    engine::SceneManager::RegisterScene(kShowcaseScene, [](engine::Scene) { BuildShowcase(); });
}

}  // namespace app
