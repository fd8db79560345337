#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "ioc/Mediator.h"
#include "ioc/View.h"

namespace engine {
class JsonReader;
class Prefab;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PositionsHelper;

// Pie-shaped reveal of a sprite through the radial fill shader's properties. Writes its own
// renderer's property block only: the material is shared.
class SpriteRadialFill final : public engine::Component {
public:
    float fill = 1.0f;
    float startAngle = 0.0f;
    bool clockwise = true;
    bool invert = false;
    float softness = 0.01f;
    glm::vec2 centerUV{0.5f, 0.5f};

    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::MaterialPropertyBlock block;
};

// Turns towards the main camera every few frames, with a random roll chosen at each enabling.
class LookAtCameraComponent final : public engine::Component {
public:
    static constexpr int OptimizationFrameCountDelay = 5;

    float maxAngleDeviation = 0.0f;
    float choosedAngleDeviation = 0.0f;
    int currentFrameNum = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;
};

// Faces the screen plane: looks along the camera's forward direction, not at the camera.
class BillboardBehaviorView final : public ioc::View {
public:
    void Refresh(const glm::vec3& cameraForward);
    void Update() override;

private:
    friend class BillboardBehaviorMediator;
    // Set by the mediator while it is registered.
    std::function<void()> onFrame;
};

class BillboardBehaviorMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

private:
    PositionsHelper* positionsHelper = nullptr;
};

// Removes a spent effect after `killTime` seconds of game time.
class SpecialEffect final : public engine::Component {
public:
    float killTime = 0.0f;
    float timeToDie = 0.0f;

    void Start() override;
    void Update() override;
};

enum class SpecialEffectType : int {
    Default = 0,
};

inline constexpr auto kSpecialEffectTypeNames =
    engine::MakeEnumNames(std::pair{SpecialEffectType::Default, "Default"});

inline std::string_view ToString(SpecialEffectType value) {
    return kSpecialEffectTypeNames.Name(value);
}
inline bool Parse(std::string_view name, SpecialEffectType& out) {
    return kSpecialEffectTypeNames.ParseInto(name, out);
}

struct SpecialEffectEntry {
    SpecialEffectType Type = SpecialEffectType::Default;
    std::shared_ptr<engine::Prefab> effect;
};

// {"Type": "Default", "effect": "<template resource path>"}; the template must exist.
void ReadJson(const engine::JsonReader& reader, SpecialEffectEntry& out);

// Spawns effects by type under its own object.
class SpecialEffectsView final : public ioc::View {
public:
    std::vector<SpecialEffectEntry> specialEffects;

    // The new effect's object, or null when no entry has that type.
    engine::GameObject* ShootEffect(SpecialEffectType type, const glm::vec3& position);
};

// Only the framework's registration.
class SpecialEffectsMediator final : public ioc::Mediator {};

// Declares the effect helpers (SpriteHitpointsBar included) to engine::ComponentRegistry; safe to
// call more than once.
void RegisterEffectComponents();

}  // namespace game
