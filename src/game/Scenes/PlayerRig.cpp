/*
 * Assembles the player's plane as an object tree with its physics, view and bomb dropper, and
 * fills in the view's references by hand. The root stays inactive from its creation until the end,
 * and nodes are created parent first, so each can be handed to its children and to the view.
 * Missing assets do not stop the build: an effect is left out with a warning and the plane model
 * with an error, and the caller still gets an active plane.
 */
#include "game/Scenes/PlayerRig.h"

#include <memory>
#include <string>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Scenes/BombRig.h"
#include "game/Views/World/BombDropper.h"
#include "game/Views/World/CollisionsSender.h"
#include "game/Views/World/PlayerView.h"

namespace game {

namespace {

// Height of the plane above the root. The collider's centre uses the same value, so with a box
// height of 1 the collider spans 4.5 to 5.5 in the root's space.
constexpr float kPlaneHeight = 5.0f;
// Roughly the smallest model's size; the box only matters once the plane falls.
constexpr glm::vec3 kBodySize{2.0f, 1.0f, 2.0f};
constexpr float kModelScale = 1.4f;

// Gives null after a warning when the template cannot be loaded, so callers either test the result
// or store a null effect. Locate is asked only to put the reason into the message.
std::shared_ptr<engine::Prefab> LoadTemplate(const std::string& path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Log::Warning(fmt::format("BuildPlayer: no template \"{}\" ({}); the plane goes without it",
                                         path, engine::Resources::Locate(path).error));
    }
    return prefab;
}

// An inactive holder per damage effect, so the plane takes as many hits as it has effects even
// when an effect's template is missing.
engine::GameObject& DamageEffect(const char* name, const std::string& path, engine::Transform& parent) {
    auto& holder = engine::GameObject::Create(name, &parent);
    // Switched off before the template goes in, so the effect is placed under a parent that is
    // already inactive.
    holder.SetActive(false);
    if (auto prefab = LoadTemplate(path)) engine::Instantiate(*prefab, &holder.transform());
    return holder;
}

}  // namespace

engine::GameObject& BuildPlayer(const BalanceConfig& balance, int planeLevel) {
    auto& root = engine::GameObject::Create("Player");
    root.SetActive(false);
    root.SetLayer(engine::LayerMask::NameToLayer("Player"));

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize(kBodySize);
    box.SetCenter(glm::vec3(0.0f, kPlaneHeight, 0.0f));
    auto& sender = root.AddComponent<CollisionsSender>();

    auto& planeTransform = engine::GameObject::Create("PlaneTransform", &root.transform());
    planeTransform.transform().SetLocalPosition(glm::vec3(0.0f, kPlaneHeight, 0.0f));
    auto& fake = engine::GameObject::Create("FakeToRotate", &planeTransform.transform());
    fake.transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    auto& planeToRotate = engine::GameObject::Create("PlaneToRotate", &planeTransform.transform());
    planeToRotate.transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));

    auto& view = root.AddComponent<PlayerView>();
    view.collisionsSender = &sender;
    view.rb = &body;
    view.PlaneTransform = &planeTransform.transform();
    view.fakeToRotate = &fake.transform();
    view.planeToRotate = &planeToRotate.transform();
    view.upChangeEffect = LoadTemplate("Prefabs/Combat/PlaneUpgrade");
    view.backChangeEffect = LoadTemplate("Prefabs/Combat/PlaneDowngrade");
    view.damageParts.push_back(
        &DamageEffect("DamageSmoke", "Prefabs/Combat/DamageSmoke", planeTransform.transform()));
    view.damageParts.push_back(
        &DamageEffect("DamageFire", "Prefabs/Combat/DamageFire", planeTransform.transform()));

    engine::GameObject* model = nullptr;
    const std::string& modelPath = balance.GetPlayerLevelCharacteristics(planeLevel).PlayerModel;
    // An empty path skips the load and ends in the same error branch as a failed one.
    if (auto prefab = modelPath.empty() ? nullptr : engine::Resources::Load<engine::Prefab>(modelPath)) {
        model = &engine::Instantiate(*prefab, &planeToRotate.transform());
        model->transform().SetLocalPosition(glm::vec3(0.0f));
        // Undoes the parent's turn about X: 90 - 90 = 0, so the model lines up with PlaneTransform
        // while PlaneToRotate keeps its turned axes.
        model->transform().SetLocalEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
        // Later models grow to this size as they come in.
        model->transform().SetLocalScale(glm::vec3(kModelScale));
    } else {
        engine::Log::Error(
            fmt::format("BuildPlayer: the plane model \"{}\" of plane level {} cannot be loaded; the "
                        "plane flies without one",
                        modelPath, planeLevel));
    }

    // Bombs leave from the model; without one, from where it would sit.
    view.bombDropper = &AttachBombDropper(root, model ? model->transform() : planeToRotate.transform());
    // The fallback transform is only a drop point, so the view adopts nothing when the model is
    // missing.
    if (model) view.AdoptModel(*model);
    root.SetActive(true);
    return root;
}

}  // namespace game
