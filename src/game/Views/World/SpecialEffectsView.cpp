/*
 * Loads effect entries from JSON and spawns copies of their templates at a given position.
 * ReadJson resolves the template path while reading, so a bad path is reported there and
 * ShootEffect only has to search the list.
 */
#include "game/Views/World/SpecialEffectsView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace game {

void ReadJson(const engine::JsonReader& reader, SpecialEffectEntry& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("Type", out.Type);
    std::string path;
    reader.Require("effect", path);
    if (!reader.ok()) return;
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return reader.Fail("no object template at \"" + path + "\"", "effect");
    out.effect = std::move(prefab);
}

engine::GameObject* SpecialEffectsView::ShootEffect(SpecialEffectType type, const glm::vec3& position) {
    // With duplicate types the first entry in the list wins.
    const auto entry = std::find_if(specialEffects.begin(), specialEffects.end(),
                                    [type](const SpecialEffectEntry& e) { return e.Type == type; });
    if (entry == specialEffects.end() || !entry->effect) return nullptr;
    engine::GameObject& effect = engine::Instantiate(*entry->effect, &transform());
    // Set after parenting, with glm's w-first identity quaternion, so the effect starts unrotated.
    effect.transform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return &effect;
}

}  // namespace game
