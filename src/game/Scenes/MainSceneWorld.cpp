/*
 * Creates the main scene's sun and its ground box, and returns from each function the component
 * that the scene builder hands on to the level builder. The two functions share no state and can
 * run in either order.
 */
#include "game/Scenes/MainSceneWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Levels/WorldLookApply.h"

namespace game {

engine::Light& BuildSunAndSky(const WorldLook& look) {
    auto& sun = engine::GameObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.shadows = engine::LightShadows::Soft;
    // Applied here so the scene has a look before any level is known; no ground renderer is at
    // hand yet, hence the null.
    ApplyWorldLook(look, &light, nullptr);
    return light;
}

engine::MeshRenderer& BuildGround(float halfExtent) {
    auto& ground = engine::GameObject::Create("Ground");
    ground.SetLayer(engine::LayerMask::NameToLayer("Ground"));
    // A unit cube scaled flat: its top face at y = 0; the collider scales with it.
    ground.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    // The cube is one unit wide, so the half side is doubled: a halfExtent of 50 gives a 100 by
    // 100 square.
    ground.transform().SetLocalScale(glm::vec3(2.0f * halfExtent, 1.0f, 2.0f * halfExtent));
    ground.AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    auto& renderer = ground.AddComponent<engine::MeshRenderer>();
    renderer.receiveShadows = true;
    // Nothing stands below it to shade.
    renderer.castShadows = false;
    ground.AddComponent<engine::BoxCollider>();
    return renderer;
}

}  // namespace game
