#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// On every plane model template: where the model's own effects are. Read-only references set in
// the template ("EngineParticle", "BoostParticle", "BombDrop", "SpeedFx", "ExplosionParticle",
// "Animator"); any may be missing, and the plane then does without it.
class PlaneModel final : public engine::Component {
public:
    engine::Handle<engine::GameObject> EngineParticle;
    engine::Handle<engine::GameObject> BoostParticle;
    engine::Handle<engine::GameObject> BombDrop;
    engine::Handle<engine::Transform> ExplosionParticle;
    engine::Handle<engine::Animator> Animator;
    engine::Handle<engine::GameObject> SpeedFx;

    bool WantsUpdates() const override { return false; }
};

}  // namespace game
