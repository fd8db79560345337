#include "game/Scenes/BombRig.h"

#include <memory>
#include <string>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Views/World/BombDropper.h"
#include "game/Views/World/BombView.h"
#include "game/Views/World/BombingArea.h"
#include "game/Views/World/SpriteRadialFill.h"

namespace game {

namespace {

// Sprites draw in their XY plane facing -Z; pitched down by 90 degrees they face the sky.
constexpr glm::vec3 kFlatOnGround{90.0f, 0.0f, 0.0f};
// Just above the ground so the marker never fights with it.
constexpr float kAimHeight = 0.05f;
constexpr float kRingHeight = 0.03f;
constexpr glm::vec2 kAimSize{1.6f, 1.6f};
// At scale 1 the ring's radius is a new bomb's blast radius; the range scales it.
constexpr float kRingDiameter = 2.0f * BombView::kDefaultExplosionRadius;
constexpr float kRingRadiusDifference = 0.05f;
constexpr float kBombModelScale = 0.35f;
// How far below the drop point the ready bomb hangs.
constexpr float kBombModelDrop = 0.3f;
const glm::vec4 kFillTint{1.0f, 1.0f, 1.0f, 0.45f};
const glm::vec4 kBombColor{0.22f, 0.24f, 0.26f, 1.0f};

template <class T>
std::shared_ptr<T> LoadOrLog(const char* path, const char* what) {
    std::shared_ptr<T> asset = engine::Resources::Load<T>(path);
    if (!asset) {
        engine::Log::Warning(fmt::format("Bomb rig: no {0} at \"{1}\" ({2}); left out", what, path,
                                         engine::Resources::Locate(path).error));
    }
    return asset;
}

engine::SpriteRenderer& AddFlatSprite(engine::GameObject& obj, std::shared_ptr<engine::Sprite> sprite,
                                      glm::vec2 size) {
    auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.SetSize(size);
    return renderer;
}

engine::GameObject& MakeChild(const char* name, engine::Transform& parent, float height) {
    engine::GameObject& obj = engine::GameObject::Create(name, &parent);
    obj.transform().SetLocalPosition({0.0f, height, 0.0f});
    obj.transform().SetLocalEulerAngles(kFlatOnGround);
    return obj;
}

void BuildAimMarker(engine::GameObject& planeRoot, BombDropper& dropper) {
    engine::GameObject& aim = MakeChild("AimMarker", planeRoot.transform(), kAimHeight);
    dropper.aimRenderer = &AddFlatSprite(aim, dropper.targetSprite, kAimSize);

    // The reload disc: a pie revealed from 0 to 1 while the dropper reloads.
    engine::GameObject& fillObj = engine::GameObject::Create("AimFill", &aim.transform());
    engine::SpriteRenderer& fillRenderer =
        AddFlatSprite(fillObj, LoadOrLog<engine::Sprite>(kAimFillSpritePath, "sprite"), kAimSize);
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::RadialFill);
    material->doubleSided = true;
    fillRenderer.SetSharedMaterial(std::move(material));
    fillRenderer.color = kFillTint;
    dropper.spriteRadialFill = &fillObj.AddComponent<SpriteRadialFill>();
}

void BuildBombModel(engine::GameObject& planeRoot, engine::Transform& dropPoint, BombDropper& dropper) {
    // On the level root rather than the drop point: the drop point moves to every new model, and
    // the old model (with whatever hangs under it) goes.
    engine::GameObject& bomb = engine::GameObject::Create("BombModel", &planeRoot.transform());
    const glm::vec3 at = planeRoot.transform().InverseTransformPoint(dropPoint.position());
    bomb.transform().SetLocalPosition(at - glm::vec3(0.0f, kBombModelDrop, 0.0f));
    bomb.transform().SetLocalScale(glm::vec3(kBombModelScale));
    bomb.AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(engine::PrimitiveType::Sphere));
    auto& renderer = bomb.AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
    material->color = kBombColor;
    renderer.SetSharedMaterial(std::move(material));
    dropper.bombObject = &bomb;
}

void BuildRangeRing(engine::GameObject& planeRoot, BombDropper& dropper) {
    auto ringSprite = LoadOrLog<engine::Sprite>(kRangeRingSpritePath, "sprite");
    engine::GameObject& ring = MakeChild("BombingArea", planeRoot.transform(), kRingHeight);
    AddFlatSprite(ring, ringSprite, glm::vec2(kRingDiameter));
    // A sibling, not a child: the ring's own scale would multiply into it.
    engine::GameObject& visual = MakeChild("BombingAreaVisual", planeRoot.transform(), kRingHeight);
    AddFlatSprite(visual, ringSprite, glm::vec2(kRingDiameter)).color = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
    auto& area = ring.AddComponent<BombingArea>();
    area.bombDropperVisual = &visual.transform();
    area.radiusDifference = kRingRadiusDifference;
    dropper.bombingArea = &ring.transform();
}

}  // namespace

BombDropper& AttachBombDropper(engine::GameObject& planeRoot, engine::Transform& dropPoint) {
    auto& dropper = planeRoot.AddComponent<BombDropper>();
    dropper.bombPrefab = LoadOrLog<engine::Prefab>(kBombPrefabPath, "bomb template");
    dropper.strokeSprite = LoadOrLog<engine::Sprite>(kAimStrokeSpritePath, "sprite");
    dropper.targetSprite = LoadOrLog<engine::Sprite>(kAimTargetSpritePath, "sprite");
    dropper.SetDropPoint(&dropPoint);
    BuildAimMarker(planeRoot, dropper);
    BuildBombModel(planeRoot, dropPoint, dropper);
    BuildRangeRing(planeRoot, dropper);
    return dropper;
}

}  // namespace game
