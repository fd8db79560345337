#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/Views/World/IBombTarget.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class Config;
class PlayerXPManager;
class ProgressManager;

// One piece of a building, decor object or unit: a small mesh with its own kinematic body and
// collider. Knocked loose by its owner, thrown by blasts, counted when hit or moved more than 2
// units, then shrunk away on real time. Registered as "ObjectPart" (fields "rnd", "rb"; both
// default to the part's own MeshRenderer and Rigidbody when the template leaves them out).
class ObjectPart final : public engine::Component, public IBombTarget {
public:
    static constexpr float EXPLOSION_POWER = 2.0f;
    static constexpr float MAX_RANGE = 10.0f;
    // Beyond this distance from where it stood a part counts as destroyed.
    static constexpr float DISPLACEMENT_LIMIT = 2.0f;

    engine::Handle<engine::MeshRenderer> rnd;
    engine::Handle<engine::Rigidbody> rb;

    void Init(const std::string& colorID, const glm::vec4& col, const Config* config,
              PlayerXPManager* playerXPManager, ProgressManager* progressManager, bool partsGivesExp);
    // The managers only, for an owner injected after it has initialised its parts.
    void SetManagers(const Config* config, PlayerXPManager* playerXPManager, ProgressManager* progressManager);
    void TakeDamage(int bombLevel, const glm::vec3& bombPosition) override;
    void Explode(const glm::vec3& bombPosition, float disappearTime);
    void WakeUp();

    // The shader property id of "_Color", interned once.
    static int ColorProperty();

    const std::string& ColorID() const { return colorID_; }
    bool IsExploded() const { return isExploded; }
    const glm::vec3& StartPos() const { return startPos; }
    // The pending shrink (a real-time tween linked to this object), if any.
    const engine::Tween& PendingTween() const { return tween; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Scales to 0 over 0.25 s (in-back, overshoot 2.5) after `delay` real seconds, then destroys
    // the part's object.
    void ScheduleShrink(float delay);
    void Count();
    void FetchDefaults();

    engine::Tween tween;
    const Config* config = nullptr;
    PlayerXPManager* playerXPManager = nullptr;
    ProgressManager* progressManager = nullptr;
    bool isExploded = false;
    bool started = false;
    glm::vec3 startPos{0.0f};
    bool partsGivesExp = false;
    std::string colorID_;
};

}  // namespace game
