/*
 * Pushes one world look into the live scene: first onto the sun and ground passed in, then into
 * the settings of the current engine's RenderWorld.
 */
#include "game/Levels/WorldLookApply.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"

namespace game {

void ApplyWorldLook(const WorldLook& look, engine::Light* sun, engine::Transform* ground) {
    if (sun) {
        sun->transform().SetEulerAngles(look.sunAngles);
        sun->color = look.sunColor;
        sun->intensity = look.sunIntensity;
    }
    if (ground) {
        // A half extent of 20 gives a scale of 40 on X and Z; Y stays 1.
        ground->SetLocalScale(glm::vec3(2.0f * look.groundHalfExtent, 1.0f, 2.0f * look.groundHalfExtent));
    }
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    engine::RenderWorld* world = engine ? engine->findSystem<engine::RenderWorld>() : nullptr;
    // The sun and ground are already updated by this point.
    if (!world) return;
    engine::RenderSettings& settings = world->settings;
    settings.ambientColor = look.ambientColor;
    settings.skyColor = look.skyColor;
    settings.fog = true;
    settings.fogColor = look.fogColor;
    settings.fogStart = look.fogStart;
    settings.fogEnd = look.fogEnd;
}

}  // namespace game
