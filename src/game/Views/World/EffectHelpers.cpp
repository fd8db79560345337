/*
 * Runs small visual helpers: a radial sprite fill, two ways of facing the camera, timed removal of
 * effects and spawning them by type. The billboard is split in two: the view only raises a
 * callback in Update, and its mediator, while registered, answers with the camera direction held
 * by PositionsHelper. Effect entries are read by ReadJson, which turns a resource path into a
 * prefab; ShootEffect later instantiates that prefab, and a SpecialEffect component counts down
 * and destroys its own object.
 */
#include "game/Views/World/EffectHelpers.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/CurveJson.h"
#include "game/Utils/PositionsHelper.h"
#include "game/Views/UI/SpriteHitpointsBar.h"
#include "game/Views/World/CameraView.h"
#include "ioc/Injector.h"

namespace engine {

template <>
struct FieldCodec<game::SpecialEffectEntry> : detail::PlainCodec<game::SpecialEffectEntry> {
    // Parses an entry by way of JSON, so the entry type needs no separate template parser.
    static bool Parse(const TemplateValue& v, game::SpecialEffectEntry& out, FieldParseContext& ctx) {
        return detail::ReadTemplateThroughJson(v, out, ctx);
    }
};

}  // namespace engine

namespace game {

void RegisterEffectComponents() {
    engine::ComponentRegistry::Register<SpriteRadialFill>("SpriteRadialFill")
        .Field("fill", &SpriteRadialFill::fill)
        .Field("startAngle", &SpriteRadialFill::startAngle)
        .Field("clockwise", &SpriteRadialFill::clockwise)
        .Field("invert", &SpriteRadialFill::invert)
        .Field("softness", &SpriteRadialFill::softness)
        .Field("centerUV", &SpriteRadialFill::centerUV);
    engine::ComponentRegistry::Register<LookAtCameraComponent>("LookAtCameraComponent")
        .Field("maxAngleDeviation", &LookAtCameraComponent::maxAngleDeviation);
    engine::ComponentRegistry::Register<BillboardBehaviorView>("BillboardBehaviorView");
    engine::ComponentRegistry::Register<SpecialEffect>("SpecialEffect")
        .Field("killTime", &SpecialEffect::killTime);
    engine::ComponentRegistry::Register<SpecialEffectsView>("SpecialEffectsView")
        .Field("specialEffects", &SpecialEffectsView::specialEffects);
    RegisterSpriteHitpointsBar();
}

void SpriteRadialFill::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteRadialFill::Update() {
    if (!spriteRenderer) return;
    // Starts from the renderer's current block, so properties set elsewhere are kept when it is
    // written back.
    spriteRenderer->GetPropertyBlock(block);
    block.SetFloat("_Fill", fill);
    block.SetFloat("_StartAngle", startAngle);
    block.SetFloat("_Clockwise", clockwise ? 1.0f : 0.0f);
    block.SetFloat("_Invert", invert ? 1.0f : 0.0f);
    block.SetFloat("_Softness", softness);
    block.SetVector("_Center", glm::vec4(centerUV.x, centerUV.y, 0.0f, 0.0f));
    spriteRenderer->SetPropertyBlock(block);
}

void LookAtCameraComponent::OnEnable() {
    // With a maximum of 15 the roll lies between -15 and 15. It is kept until the next enabling,
    // so the object does not jitter from one turn to the next.
    choosedAngleDeviation = engine::Random::Range(-maxAngleDeviation, maxAngleDeviation);
}

void LookAtCameraComponent::Start() {
    currentFrameNum = 0;
}

void LookAtCameraComponent::Update() {
    // The first Update sees 0, turns, and leaves the counter at 1; the next four see 1 to 4 and
    // skip; the sixth sees 5, turns again and starts over. The counter restarts without a camera
    // too, so the next try is five updates later.
    if (currentFrameNum % OptimizationFrameCountDelay == 0) {
        // No camera (none yet, or switched off): keep the last orientation.
        if (engine::Camera* cam = CameraView::MainCamera()) {
            const engine::Transform& camTransform = cam->transform();
            transform().LookAt(camTransform, camTransform.up());
            // LookAt sets the whole orientation, so the roll has to be added again after each one.
            if (maxAngleDeviation > 0.0f) transform().Rotate(glm::vec3(0.0f, 0.0f, choosedAngleDeviation));
        }
        currentFrameNum = 0;
    }
    ++currentFrameNum;
}

void BillboardBehaviorView::Refresh(const glm::vec3& cameraForward) {
    // The dot product is the squared length: a zero vector gives no direction to face, and the
    // last orientation stays.
    if (glm::dot(cameraForward, cameraForward) > 0.0f) transform().SetForward(cameraForward);
}

void BillboardBehaviorView::Update() {
    if (onFrame) onFrame();
}

void BillboardBehaviorMediator::Inject(ioc::Injector& injector) {
    positionsHelper = injector.GetPtr<PositionsHelper>();
}

void BillboardBehaviorMediator::OnRegister() {
    auto& billboard = viewAs<BillboardBehaviorView>();
    // The callback holds the mediator and the view by address, so it must not outlive the
    // registration; OnRemove clears it.
    billboard.onFrame = [this, &billboard] {
        if (positionsHelper) billboard.Refresh(positionsHelper->CameraForward);
    };
}

void BillboardBehaviorMediator::OnRemove() {
    viewAs<BillboardBehaviorView>().onFrame = nullptr;
}

void SpecialEffect::Start() {
    timeToDie = killTime;
}

void SpecialEffect::Update() {
    timeToDie -= engine::Time::deltaTime();
    // The timer stays at or below zero once it runs out, so the IsDestroying test keeps a further
    // Update from asking for destruction again.
    if (timeToDie <= 0.0f && !gameObject().IsDestroying()) engine::Destroy(gameObject());
}

void ReadJson(const engine::JsonReader& reader, SpecialEffectEntry& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("Type", out.Type);
    std::string path;
    reader.Require("effect", path);
    if (!reader.ok()) return;
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return reader.Fail("no object template at \"" + path + "\"", "effect");
    // Reached only when the prefab has loaded; on a failure the effect in `out` stays as it was.
    out.effect = std::move(prefab);
}

engine::GameObject* SpecialEffectsView::ShootEffect(SpecialEffectType type, const glm::vec3& position) {
    // With several entries of one type the first wins, even if it has no prefab, in which case
    // nothing is spawned.
    const auto entry = std::find_if(specialEffects.begin(), specialEffects.end(),
                                    [type](const SpecialEffectEntry& e) { return e.Type == type; });
    if (entry == specialEffects.end() || !entry->effect) return nullptr;
    engine::GameObject& effect = engine::Instantiate(*entry->effect, &transform());
    // glm::quat takes w first, so this is the identity rotation.
    effect.transform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return &effect;
}

}  // namespace game
