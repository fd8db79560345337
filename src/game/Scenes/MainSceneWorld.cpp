#include "game/Scenes/MainSceneWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "game/Levels/Ground.h"

namespace game {

void BuildSunAndSky() {
    auto& sun = engine::GameObject::Create("Directional Light");
    // High and from the side, so that buildings throw shadows the player can read from above.
    sun.transform().SetEulerAngles(glm::vec3(52.0f, -38.0f, 0.0f));
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = glm::vec4(1.0f, 0.95f, 0.86f, 1.0f);
    light.intensity = 1.1f;
    light.shadows = engine::LightShadows::Soft;

    engine::Engine* engine = engine::Engine::CurrentOrNull();
    engine::RenderWorld* world = engine ? engine->findSystem<engine::RenderWorld>() : nullptr;
    if (!world) return;
    engine::RenderSettings& look = world->settings;
    look.ambientColor = glm::vec4(0.55f, 0.58f, 0.68f, 1.0f);
    look.skyColor = glm::vec4(0.34f, 0.60f, 0.92f, 1.0f);
    // The fog is the sky's horizon colour. It starts a little short of the top of the game camera's
    // view (about 45 units away), so the far field there hazes towards the sky, and it is full well
    // before the ground's edge (kGroundHalfExtent from the centre), so the edge never shows.
    look.fog = true;
    look.fogColor = glm::vec4(0.76f, 0.86f, 0.95f, 1.0f);
    look.fogStart = 30.0f;
    look.fogEnd = 130.0f;
}

engine::MeshRenderer& BuildGround() {
    auto& ground = engine::GameObject::Create("Ground");
    ground.SetLayer(engine::LayerMask::NameToLayer("Ground"));
    // A unit cube scaled flat: its top face at y = 0; the collider scales with it.
    ground.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground.transform().SetLocalScale(glm::vec3(2.0f * kGroundHalfExtent, 1.0f, 2.0f * kGroundHalfExtent));
    ground.AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    auto& renderer = ground.AddComponent<engine::MeshRenderer>();
    renderer.receiveShadows = true;
    // Nothing stands below it to shade.
    renderer.castShadows = false;
    ground.AddComponent<engine::BoxCollider>();
    return renderer;
}

}  // namespace game
