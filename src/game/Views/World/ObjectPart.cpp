#include "game/Views/World/ObjectPart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransformTweens.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/ProgressManager.h"

namespace game {

namespace {

constexpr float kShrinkSeconds = 0.25f;
constexpr float kShrinkOvershoot = 2.5f;
constexpr float kDisplacedShrinkDelay = 3.0f;
constexpr float kMaxExtraDelay = 0.5f;
constexpr float kMaxSpin = 3.0f;

// A part of a view that was never registered still counts with the defaults of a new asset.
const BalanceConfig& Balance(const Config* config) {
    static const BalanceConfig defaults;
    if (!config) config = Config::Instance;
    const BalanceConfig* balance = config ? config->BalanceConfig() : nullptr;
    return balance ? *balance : defaults;
}

}  // namespace

int ObjectPart::ColorProperty() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

void ObjectPart::Awake() { FetchDefaults(); }

void ObjectPart::FetchDefaults() {
    if (!rnd) rnd = GetComponent<engine::MeshRenderer>();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void ObjectPart::Init(const std::string& colorID, const glm::vec4& col, const Config* newConfig,
                      PlayerXPManager* newPlayerXPManager, ProgressManager* newProgressManager,
                      bool givesExp) {
    colorID_ = colorID;
    config = newConfig;
    playerXPManager = newPlayerXPManager;
    progressManager = newProgressManager;
    partsGivesExp = givesExp;
    // Built under an inactive parent the part has not awoken yet.
    FetchDefaults();
    if (colorID_.empty() || !rnd) return;
    // The block, not the material: every part shares one material.
    engine::MaterialPropertyBlock block;
    rnd->GetPropertyBlock(block);
    block.SetColor(ColorProperty(), col);
    rnd->SetPropertyBlock(block);
}

void ObjectPart::SetManagers(const Config* newConfig, PlayerXPManager* newPlayerXPManager,
                             ProgressManager* newProgressManager) {
    config = newConfig;
    playerXPManager = newPlayerXPManager;
    progressManager = newProgressManager;
}

void ObjectPart::Start() {
    startPos = transform().position();
    started = true;
}

void ObjectPart::Update() {
    if (isExploded || !started) return;
    const glm::vec3 moved = transform().position() - startPos;
    if (glm::dot(moved, moved) <= DISPLACEMENT_LIMIT * DISPLACEMENT_LIMIT) return;
    isExploded = true;
    ScheduleShrink(kDisplacedShrinkDelay + engine::Random::Range(0.0f, kMaxExtraDelay));
    // Counted whoever owns the part: a unit's parts too.
    Count();
}

void ObjectPart::WakeUp() {
    if (rb) rb->SetIsKinematic(false);
}

void ObjectPart::TakeDamage(int /*bombLevel*/, const glm::vec3& bombPosition) {
    const BalanceConfig& balance = Balance(config);
    Explode(bombPosition, balance.PartsDisappearTime);
    // Every blast counts, also on a part already thrown or counted by displacement.
    if (partsGivesExp) Count();
    if (!colorID_.empty() && progressManager && progressManager->sendFlyingGoal) {
        progressManager->sendFlyingGoal->Dispatch(colorID_, bombPosition);
    }
}

void ObjectPart::Explode(const glm::vec3& bombPosition, float disappearTime) {
    if (isExploded) return;
    isExploded = true;
    const glm::vec3 offset = transform().position() - bombPosition;
    const float distance = glm::length(offset);
    const glm::vec3 direction = distance > 0.00001f ? offset / distance : glm::vec3(0.0f);
    const float push = std::max(0.0f, MAX_RANGE - distance) * EXPLOSION_POWER;
    if (rb) {
        rb->SetIsKinematic(false);
        // Debris never flies downwards.
        rb->SetVelocity({push * direction.x, std::abs(push * direction.y), push * direction.z});
        const float spinX = engine::Random::Range(0.0f, kMaxSpin);
        const float spinY = engine::Random::Range(0.0f, kMaxSpin);
        const float spinZ = engine::Random::Range(0.0f, kMaxSpin);
        rb->SetAngularVelocity({spinX, spinY, spinZ});
    }
    ScheduleShrink(disappearTime + engine::Random::Range(0.0f, kMaxExtraDelay));
}

void ObjectPart::ScheduleShrink(float delay) {
    tween.Kill();
    // Real time: debris clears while the game is paused too. A transform tween is linked to the
    // part's object, so a part removed (or a level left) during the delay is never touched again.
    engine::Handle<engine::GameObject> self(gameObject());
    tween = engine::TweenScale(transform(), 0.0f, kShrinkSeconds)
                .SetDelay(delay)
                .SetRealTime()
                .SetEase(engine::Ease::InBack, kShrinkOvershoot)
                .OnComplete([self] {
                    if (self) engine::Destroy(self.Get());
                });
}

void ObjectPart::Count() {
    const BalanceConfig& balance = Balance(config);
    if (playerXPManager) playerXPManager->AddXp(balance.XpPerPart);
    if (progressManager) progressManager->BuildingPartsDestroyed(std::vector<std::string>{colorID_});
}

void ObjectPart::OnDestroy() {
    // Whatever was still pending for this part goes with it.
    tween.Kill();
}

}  // namespace game
