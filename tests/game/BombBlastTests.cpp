/*
 * Drops bombs into small physics scenes and checks what the blast does to buildings, enemies and
 * other targets. DropAt creates a bomb from the fixture's prefab, Fall steps the scene until the
 * bomb has gone, and the fixture's records of effects, shakes, markers, experience and progress
 * then show the outcome. Targets are hit through their colliders, so layers and collider counts
 * decide who is hit and how often. The later tests follow an enemy's animation through start and
 * death, and check that a bomb made from a JSON template gets its fields and its mediator.
 */
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "BombFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Views/World/BombComponents.h"
#include "game/Views/World/BombMediator.h"
#include "game/Views/World/BombView.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/EnemyView.h"
#include "game/Views/World/IBombTarget.h"
#include "game/Views/World/ObjectPart.h"
#include "ioc/Context.h"
#include "ioc/MediationBinder.h"

namespace {

using bombtest::kStep;

int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

engine::GameObject& MakeBox(const std::string& name, const char* layer, const glm::vec3& at,
                            const glm::vec3& size, engine::Transform* parent = nullptr) {
    auto& go = engine::GameObject::Create(name, parent);
    go.SetLayer(Layer(layer));
    go.transform().SetPosition(at);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
    return go;
}

// A part as templates make it: renderer, kinematic body, collider on "BuildingPart".
game::ObjectPart& MakePart(engine::Transform& parent, const glm::vec3& at) {
    auto& go = MakeBox("Part", "BuildingPart", at, glm::vec3(0.5f), &parent);
    go.AddComponent<engine::MeshRenderer>();
    // Kinematic bodies stay where they are placed until something releases them; the enemy blast
    // test checks that release.
    go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    return go.AddComponent<game::ObjectPart>();
}

// Notes each hit by its object's name in `hits` (which outlives it); may remove another object
// when hit, as a target's own rules might.
class CountingTarget final : public engine::Component, public game::IBombTarget {
public:
    // Must be set before the first hit, because TakeDamage uses it unchecked.
    std::vector<std::string>* hits = nullptr;
    // Left empty, it removes nothing. It also turns false once its object has gone, so a later hit
    // does not destroy that object again.
    engine::Handle<engine::GameObject> removeOnHit;
    void TakeDamage(int /*bombLevel*/, const glm::vec3& /*bombPosition*/) override {
        hits->push_back(gameObject().name);
        if (removeOnHit) engine::Destroy(removeOnHit.Get());
    }
};

class BombBlastTest : public bombtest::BombFixture {
protected:
    // The ground is 1 unit thick and centred at -0.5, which puts its surface at y = 0.
    BombBlastTest() { MakeBox("Ground", "Ground", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f}); }

    // Returns a handle, not a reference, because the bomb removes itself when it explodes and
    // callers test the handle to see that.
    engine::Handle<game::BombView> DropAt(const glm::vec3& at, float radius = 5.0f) {
        engine::GameObject& bomb = engine::Instantiate(*BombPrefab(radius));
        bomb.transform().SetPosition(at);
        return bomb.GetComponent<game::BombView>();
    }
    // Steps until the bomb is gone, at most `seconds`.
    void Fall(const engine::Handle<game::BombView>& bomb, float seconds = 3.0f) {
        // The loop ends when the bomb is gone or the time is up, and nothing reports which. Tests
        // that need an explosion therefore check the handle afterwards.
        for (float t = 0.0f; bomb && t < seconds; t += kStep) Tick(1, kStep);
        Tick(1, kStep);
    }
};

struct LayerCase {
    const char* layer;
    bool target;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.layer;
}

class BombContactTest : public BombBlastTest, public ::testing::WithParamInterface<LayerCase> {};

// The height of the explosion tells what set the bomb off. A target layer stops it at the slab,
// and any other layer lets it through to the ground, which is itself the fifth target layer.
TEST_P(BombContactTest, OnlyTheFiveTargetLayersSetTheBombOff) {
    const LayerCase& c = GetParam();
    // A slab across the fall, 6 units up; the ground is below it.
    MakeBox("Slab", c.layer, {0.0f, 6.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    const auto bomb = DropAt({0.0f, 9.0f, 0.0f});
    Fall(bomb);

    ASSERT_FALSE(bomb);
    ASSERT_EQ(effects.size(), 1u);
    const float y = effects[0]->transform().position().y;
    if (c.target) {
        // The slab spans 5.5 to 6.5, so a bomb set off by its upper face explodes above the slab's
        // centre.
        EXPECT_GT(y, 6.0f);
    } else {
        EXPECT_LT(y, 1.0f);  // fell on to the ground
    }
    // GLM takes w first, so this is the identity: the effect is placed without rotation.
    EXPECT_EQ(effects[0]->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Comparing the whole list also fixes the count at one shake.
    EXPECT_EQ(shakes, std::vector<game::ShakeType>{game::ShakeType::BombExplode});
    EXPECT_EQ(LightImpacts(), 1);
}

INSTANTIATE_TEST_SUITE_P(Layers, BombContactTest,
                         ::testing::Values(LayerCase{"BuildingPart", true}, LayerCase{"Enemy", true},
                                           LayerCase{"Decor", true}, LayerCase{"EnemyBuilding", true},
                                           LayerCase{"Default", false}, LayerCase{"Player", false},
                                           LayerCase{"Missile", false}, LayerCase{"Bomb", false}),
                         [](const ::testing::TestParamInfo<LayerCase>& param) {
                             // Layer names are plain letters, so they can serve directly as test
                             // names.
                             return std::string(param.param.layer);
                         });

TEST_F(BombBlastTest, ABombGrowsIntoViewOverItsFirstFourTenthsOfASecond) {
    // The bomb starts high enough that it cannot reach the ground while its growth is being
    // measured.
    const auto bomb = DropAt({0.0f, 50.0f, 0.0f});
    EXPECT_EQ(bomb->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(bomb->targetsMask,
              engine::LayerMask::GetMask({"BuildingPart", "Enemy", "Decor", "Ground", "EnemyBuilding"}));
    Tick(11, kStep);  // 0.2 s of growth
    // The limits are wide, so they show growth under way without fixing the shape of its curve.
    EXPECT_GT(bomb->transform().localScale().x, 0.3f);
    EXPECT_LT(bomb->transform().localScale().x, 1.0f);
    Tick(11, kStep);
    EXPECT_EQ(bomb->transform().localScale(), glm::vec3(1.0f));
}

// The blast meets the tower's collider and those of its parts. The tower must report one hit,
// while each part in range reports for itself.
TEST_F(BombBlastTest, ABlastBesideABuildingHitsTheBuildingOnceAndEachPartInRangeOnce) {
    auto& tower = MakeBox("Tower", "EnemyBuilding", {0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 2.0f});
    tower.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // The ten parts stand 0.5 apart from x = -2.25 to 2.25. The farthest is about 2.7 units from
    // the bomb's line of fall, well inside the radius of 5.
    for (int i = 0; i < 10; ++i)
        MakePart(tower.transform(), {-2.25f + 0.5f * static_cast<float>(i), 0.5f, 0.0f});
    MakePart(tower.transform(), {0.0f, 0.5f, 12.0f});  // out of range
    assets->balanceConfig->ObjectsColorsSettings = {{"red", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)}};
    auto& building = tower.AddComponent<game::EnemyBuildingView>();
    building.Init(0, nullptr, nullptr);
    Tick(1, kStep);

    // The tower's near face is at z = 1, so at z = 1.5 the bomb comes down beside it.
    const auto bomb = DropAt({0.0f, 6.0f, 1.5f});
    Fall(bomb);

    ASSERT_FALSE(bomb);
    EXPECT_EQ(buildingHits, 1);
    // Each part in range reports once: its experience and its marker.
    EXPECT_EQ(xp.size(), 10u);
    EXPECT_EQ(markers.size(), 10u);
    // This counter rises with each part and not with each building: one tower that loses ten parts
    // adds 10.
    EXPECT_EQ(progress().DestroyedBuildings, 10);
    EXPECT_EQ(shakes.size(), 1u);
}

TEST_F(BombBlastTest, ATargetWithTwoCollidersInTheBlastIsHitTwice) {
    auto& rock = MakeBox("Rock", "Decor", {1.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
    // A second collider on the same object, moved 1 unit along z. The blast works through
    // colliders without merging those of one owner, so the target is hit twice.
    rock.AddComponent<engine::SphereCollider>().SetCenter({0.0f, 0.0f, 1.0f});
    std::vector<std::string> hits;
    rock.AddComponent<CountingTarget>().hits = &hits;
    Tick(1, kStep);
    const auto bomb = DropAt({0.0f, 3.0f, 0.0f});
    Fall(bomb);
    EXPECT_EQ(hits, (std::vector<std::string>{"Rock", "Rock"}));
}

// The boxes stand on either side of the fall, both in range. The test relies on the blast reaching
// First before Second; in the other order both would be noted.
TEST_F(BombBlastTest, AColliderRemovedByAnEarlierHitOfTheSameBlastIsSkipped) {
    auto& first = MakeBox("First", "Decor", {1.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
    auto& second = MakeBox("Second", "Decor", {-1.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
    std::vector<std::string> hits;
    auto& firstTarget = first.AddComponent<CountingTarget>();
    firstTarget.hits = &hits;
    // Set before the drop, so that Second disappears while the blast is still going through the
    // colliders it found.
    firstTarget.removeOnHit = &second;
    second.AddComponent<CountingTarget>().hits = &hits;
    Tick(1, kStep);

    const auto bomb = DropAt({0.0f, 3.0f, 0.0f});
    Fall(bomb);
    // Second was found by the blast, then removed by First's hit before its turn came.
    EXPECT_EQ(hits, std::vector<std::string>{"First"});
    EXPECT_EQ(shakes.size(), 1u);
}

// At 0.6 units up the bomb would land within the 30 steps if it still existed. The steps also
// outlast the 0.4 s growth, so an animation left running would act on a removed object.
TEST_F(BombBlastTest, ABombRemovedInFlightNeitherExplodesNorLeavesItsGrowthRunning) {
    const auto bomb = DropAt({0.0f, 0.6f, 0.0f});
    engine::Destroy(bomb->gameObject());
    Tick(30, kStep);
    EXPECT_FALSE(bomb);
    EXPECT_TRUE(effects.empty());
    EXPECT_TRUE(shakes.empty());
    EXPECT_EQ(LightImpacts(), 0);
}

class EnemyBlastTest : public BombBlastTest {
protected:
    // The unit is declared further down, but member initialisers run before this body, so it
    // already exists here.
    EnemyBlastTest() {
        auto& body = unit.AddComponent<engine::BoxCollider>();
        body.SetSize({1.0f, 2.0f, 1.0f});
        body.SetIsTrigger(true);
        unit.SetLayer(Layer("Enemy"));
        unit.transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto& partsRoot = engine::GameObject::Create("Parts", &unit.transform());
        for (int i = 0; i < 3; ++i)
            parts.emplace_back(&MakePart(partsRoot.transform(), {0.0f, 0.5f * i, 0.5f}));
        enemy = &unit.AddComponent<game::EnemyView>();
        enemy->enemyType = game::EnemyType::Fast;
        enemy->level = 2;
        enemy->partsToExplodeContainer = &partsRoot;
        enemy->Init();
        Tick(1, kStep);
    }

    engine::GameObject& unit = engine::GameObject::Create("Unit");
    std::vector<engine::Handle<game::ObjectPart>> parts;
    engine::Handle<game::EnemyView> enemy;
};

// One blast reaches four colliders, the body and three parts, yet the kill, its marker and its
// experience must each be recorded once.
TEST_F(EnemyBlastTest, ABlastOnTheBodyAndThreePartsKillsOnceAndThrowsThePartsUncounted) {
    const auto bomb = DropAt({0.0f, 4.0f, 1.0f});
    Fall(bomb);

    ASSERT_FALSE(bomb);
    EXPECT_TRUE(enemy->dead);
    EXPECT_FALSE(enemy->col->enabled());
    EXPECT_EQ(progress().KilledEnemies, (std::map<int, int>{{2, 1}}));
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].first, "Enemy");
    EXPECT_EQ(xp, std::vector<int>{9});
    // Unlike a building's parts, those of an enemy fly off without adding to this counter.
    EXPECT_EQ(progress().DestroyedBuildings, 0);
    for (const auto& part : parts) {
        ASSERT_TRUE(part);
        // A kinematic body ignores forces, so it has to be released before the blast can give it
        // the speed checked next.
        EXPECT_FALSE(part->rb->isKinematic());
        EXPECT_GT(glm::length(part->rb->velocity()), 0.5f);
    }
}

TEST_F(EnemyBlastTest, ASecondBlastOrHitOnADeadUnitChangesNothing) {
    Fall(DropAt({0.0f, 4.0f, 1.0f}));
    ASSERT_TRUE(enemy->dead);
    Fall(DropAt({0.0f, 4.0f, -1.0f}));
    // The body's collider is off after death, so a blast alone might not reach the unit. The
    // direct call makes sure that the hit itself is ignored.
    enemy->TakeDamage(3, enemy->transform().position());
    EXPECT_EQ(progress().KilledEnemies, (std::map<int, int>{{2, 1}}));
    EXPECT_EQ(markers.size(), 1u);
    EXPECT_EQ(xp, std::vector<int>{9});
    // Two shakes prove that the second bomb did explode, so the unchanged records are not due to a
    // blast that failed to happen.
    EXPECT_EQ(shakes.size(), 2u);
}

}  // namespace

namespace {

// Both clips move the child named Body, Walk along z and Idle along y. Walk is the clip found
// playing after the first step.
constexpr const char* kUnitClips = R"({"clips": [
  {"name": "Walk", "loop": true, "channels": [
    {"path": "Body", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 1]}]}]},
  {"name": "Idle", "loop": true, "channels": [
    {"path": "Body", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]}
]})";

// The controller has a single state and no transitions, because the tests only read back the two
// flags.
constexpr const char* kUnitController = R"({
  "parameters": [{"name": "Idle", "type": "Bool"}, {"name": "Die", "type": "Bool"}],
  "states": [{"name": "Stand"}]
})";

class EnemyAnimationTest : public BombBlastTest {
protected:
    EnemyAnimationTest() {
        // The clips address this child by name, so it must be called Body.
        engine::GameObject::Create("Body", &unit.transform());
        unit.SetLayer(Layer("Enemy"));
        unit.AddComponent<engine::BoxCollider>();
        player = &unit.AddComponent<engine::MeshAnimationPlayer>();
        // An ASSERT cannot be used in a constructor, since it returns from the function, so a
        // failed load is only recorded here.
        EXPECT_TRUE(player->LoadClips(kUnitClips, "unit"));
        animator = &unit.AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::FromJson(kUnitController, "unit"));
        enemy = &unit.AddComponent<game::EnemyView>();
        enemy->meshAnimationPlayer = player;
        enemy->animator = animator;
        enemy->Init();
    }

    engine::GameObject& unit = engine::GameObject::Create("Unit");
    engine::MeshAnimationPlayer* player = nullptr;
    engine::Animator* animator = nullptr;
    game::EnemyView* enemy = nullptr;
};

TEST_F(EnemyAnimationTest, AUnitStartsItsPlayerAndIdlesOnTheNextTick) {
    Tick(1, kStep);  // the start
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->currentClipName(), "Walk");
    EXPECT_FALSE(animator->GetBool(game::EnemyView::IdleAnimHash));
    // The switch to Idle comes one step after the start, and the clip and the animator's flag
    // change together.
    Tick(1, kStep);
    EXPECT_EQ(player->currentClipName(), "Idle");
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_FALSE(animator->GetBool("Die"));
}

TEST_F(EnemyAnimationTest, ADeadUnitFreezesInItsPoseAndTellsItsAnimator) {
    // Five steps take the unit past its start and its switch to Idle, so it dies in the middle of
    // a clip.
    Tick(5, kStep);
    enemy->TakeDamage(0, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(animator->GetBool(game::EnemyView::DieAnimHash));
    // The clip time is taken after the death and must be exactly the same ten steps later.
    const float pose = player->time();
    Tick(10, kStep);
    EXPECT_EQ(player->time(), pose);
}

// After one step the switch to Idle is still pending. Death has to cancel it, or one of the next
// three steps would start the player again.
TEST_F(EnemyAnimationTest, AUnitKilledBeforeItsIdleTickStaysFrozen) {
    Tick(1, kStep);
    enemy->TakeDamage(0, {0.0f, 0.0f, 0.0f});
    Tick(3, kStep);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->currentClipName(), "Walk");
    EXPECT_FALSE(animator->GetBool("Idle"));
}

TEST_F(BombBlastTest, TheContextBindsTheBombToItsMediatorAndATemplateSetsItsFields) {
    // The component types and the explosion's path are registered first, because the template
    // refers to both by name.
    game::RegisterBombComponents();
    engine::Resources::Register("Prefabs/Test/Boom", explosionPrefab);
    const auto prefab = engine::JsonPrefab::Parse(R"({
        "name": "Bomb", "layer": "Bomb",
        "components": [{"type": "Rigidbody", "mass": 1}, {"type": "SphereCollider", "isTrigger": true, "radius": 0.2},
                       {"type": "BombView", "explosionPrefab": "Prefabs/Test/Boom", "explosionRadius": 3.5}]
    })",
                                                  "bomb.json", "Bomb");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& bomb = engine::Instantiate(*prefab);
    auto* view = bomb.GetComponent<game::BombView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->explosionRadius, 3.5f);
    EXPECT_EQ(view->explosionPrefab, explosionPrefab);
    // The view must have joined its context by now, since the next lines go through that context.
    ASSERT_TRUE(view->registered());

    const ioc::MediationBinder& binder = view->context()->mediationBinder();
    const auto factories = binder.FactoriesFor(typeid(game::BombView));
    // Exactly one factory is expected, so a second binding for the same view would fail here.
    ASSERT_EQ(factories.size(), 1u);
    EXPECT_EQ(factories[0].type, std::type_index(typeid(game::BombMediator)));
}

}  // namespace
