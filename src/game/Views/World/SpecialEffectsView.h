#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/Views/World/SpecialEffectType.h"
#include "ioc/View.h"

namespace engine {
class JsonReader;
class Prefab;
}  // namespace engine

namespace game {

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

}  // namespace game
