/*
 * Checks how buildings, decor and units colour their parts, wake or throw them in a blast, and
 * count the ones destroyed. Most scenes are built in code by the helpers below, one from a JSON
 * template. The fixture collects XP, marker and building-hit signals, which the tests compare with
 * the progress counters. Two calls must be kept apart: damage to an owner only wakes its parts and
 * turns off the owner's collider, while damage to a part throws it and, if it gives experience,
 * counts it. Time moves only through Tick, so delays are written as numbers of frames.
 */
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ProgressFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "game/Configs/ObjectColorIdCount.h"
#include "game/Core/Signals.h"
#include "game/Views/World/DecorMediator.h"
#include "game/Views/World/DecorView.h"
#include "game/Views/World/DestructibleComponents.h"
#include "game/Views/World/EnemyBuildingMediator.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/EnemyMediator.h"
#include "game/Views/World/EnemyView.h"
#include "game/Views/World/ObjectPart.h"
#include "ioc/Context.h"
#include "ioc/MediationBinder.h"

namespace {

// One frame at 60 per second, so Tick(60, kDt) is one second.
constexpr float kDt = 1.0f / 60.0f;
// Matched as a substring of the logged errors, so it has to follow the wording in the game code.
constexpr const char* kNoColors = "No colors to randomize, add more please";

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Parts as a template makes them: renderer, kinematic body and collider on "BuildingPart".
game::ObjectPart& MakePart(engine::Transform* parent, const glm::vec3& position, const std::string& name = "Part") {
    auto& go = engine::GameObject::Create(name, parent);
    go.SetLayer(engine::LayerMask::NameToLayer("BuildingPart"));
    go.transform().SetPosition(position);
    go.AddComponent<engine::MeshRenderer>();
    go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    go.AddComponent<engine::BoxCollider>();
    // Added last, so that the renderer and body it picks up from its own object are already there.
    return go.AddComponent<game::ObjectPart>();
}

// An owner object with its own (trigger) collider and `parts` parts in a row under it.
engine::GameObject& MakeOwner(const std::string& name, int parts) {
    auto& root = engine::GameObject::Create(name);
    // This is the collider the views return from OwnCollider and switch off at the first hit; the
    // parts have colliders of their own.
    root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    for (int i = 0; i < parts; ++i) MakePart(&root.transform(), {2.0f * static_cast<float>(i), 0.5f, 0.0f});
    return root;
}

// Searches the hierarchy anew at each call, so it finds only what is there now. A view's own list
// instead keeps a slot for a part that has been destroyed.
std::vector<game::ObjectPart*> PartsOf(const engine::GameObject& owner) {
    return owner.GetComponentsInChildren<game::ObjectPart>(true);
}

// What the colouring gave one part: its id and the "_Color" of its block, if any.
struct PartLook {
    std::string id;
    bool hasColor = false;
    glm::vec4 color{0.0f};
};

// The colour is meaningful only when hasColor is true, so callers check that flag before they
// compare colours.
PartLook LookOf(const game::ObjectPart& part) {
    engine::MaterialPropertyBlock block;
    part.rnd->GetPropertyBlock(block);
    return {part.ColorID(), block.HasVector("_Color"), block.GetColor("_Color")};
}

class DestructibleTest : public progresstest::ProgressFixture {
protected:
    DestructibleTest() {
        // Set before any owner exists, because a building reads these settings in its Init. The
        // palette map below repeats them for lookup by id, and the two must stay the same.
        assets->balanceConfig->ObjectsColorsSettings = {{"red", kRed}, {"blue", kBlue}, {"green", kGreen}};
        palette = {{"red", kRed}, {"blue", kBlue}, {"green", kGreen}};
        Get<game::OnPlayerXPUpdatedSignal>().AddListener([this](int amount) { xp.push_back(amount); });
        Get<game::SendFlyingGoal>().AddListener(
            [this](const std::string& id, const glm::vec3& at) { markers.emplace_back(id, at); });
        Get<game::BuildingTakenDamageSignal>().AddListener([this] { ++buildingHits; });
    }

    // A part outside any owner, set up as a building would.
    game::ObjectPart& MakeLoosePart(const glm::vec3& position, const std::string& id = "red", bool givesExp = true) {
        auto& part = MakePart(nullptr, position);
        // With givesExp false the part behaves like one of a unit: blasts throw it without
        // counting it.
        part.Init(id, kRed, config, &Get<game::PlayerXPManager>(), &progress(), givesExp);
        return part;
    }

    // Counts the messages that contain the text, not how often the text occurs, so one message
    // naming both an owner and a colour is found by either search.
    int ErrorsContaining(const std::string& text) {
        int n = 0;
        for (const auto& e : log().errors()) n += e.find(text) != std::string::npos;
        return n;
    }

    std::map<std::string, glm::vec4> palette;
    std::vector<int> xp;
    std::vector<std::pair<std::string, glm::vec3>> markers;
    int buildingHits = 0;
};

// ---- colouring ----

struct ColouringCase {
    std::string name;
    int parts = 0;
    game::ColorCounts required;
    // Kept apart from the list itself, because building without limits means passing null and not
    // an empty list.
    bool withLimits = false;
    std::vector<game::ObjectColorIdCount> limits;
    // Parts per colour id that must come out exactly.
    std::map<std::string, int> exact;
    // The other parts, each one of these ids.
    std::set<std::string> restFrom;
    // How many parts found no colour left to choose from and so logged the error.
    int fallbackErrors = 0;
    // The counts left in the caller's list after Init. They may fall below zero, as required parts
    // are charged without regard to the limit.
    std::vector<int> limitsAfter;
};

void PrintTo(const ColouringCase& c, std::ostream* os) { *os << c.name; }

class ColouringTest : public DestructibleTest, public ::testing::WithParamInterface<ColouringCase> {};

TEST_P(ColouringTest, PartsGetTheColoursTheRequirementsAndLimitsAllow) {
    const ColouringCase& c = GetParam();
    auto& owner = MakeOwner("Tower", c.parts);
    auto& building = owner.AddComponent<game::EnemyBuildingView>();
    // A copy, because Init lowers the counts in place and the test parameter is const.
    std::vector<game::ObjectColorIdCount> limits = c.limits;
    // An empty requirement is passed as null, so the case with limits alone also covers a building
    // without any requirement.
    building.Init(3, c.required.empty() ? nullptr : &c.required, c.withLimits ? &limits : nullptr);

    EXPECT_EQ(building.level, 3);
    std::map<std::string, int> counts;
    int rest = 0;
    for (game::ObjectPart* part : PartsOf(owner)) {
        const PartLook look = LookOf(*part);
        ASSERT_TRUE(look.hasColor) << part->name();
        EXPECT_EQ(look.color, palette.at(look.id)) << look.id;
        // Parts with an exactly predicted colour are tallied by id; the others only need an id
        // from the allowed set, since the choice among several colours is not fixed.
        if (c.exact.count(look.id)) {
            ++counts[look.id];
        } else {
            EXPECT_TRUE(c.restFrom.count(look.id)) << look.id;
            ++rest;
        }
    }
    // Compares whole maps, so a colour that was expected but never given fails too, as its key is
    // missing.
    EXPECT_EQ(counts, c.exact);
    // What is left after the exact colours: 5 parts with 3 red leave 2.
    EXPECT_EQ(rest, c.parts - [&] {
        int n = 0;
        for (auto& [id, k] : c.exact) n += k;
        return n;
    }());
    EXPECT_EQ(ErrorsContaining(kNoColors), c.fallbackErrors);
    ASSERT_EQ(limits.size(), c.limitsAfter.size());
    for (size_t i = 0; i < limits.size(); ++i) EXPECT_EQ(limits[i].Count, c.limitsAfter[i]) << limits[i].ID;
    EXPECT_EQ(building.GetPartsToExplode().size(), static_cast<size_t>(c.parts));
}

// First case: 3 of 5 parts are red and the other 2 take blue or green, not red. Second: after 3
// red, blue covers one part, green allows none, and the last falls back to red, the first palette
// colour, with an error, giving 4 red. Third: 10 red on 4 parts charges the limit only for the 4
// that exist, so 2 becomes -2. Fourth: three limits of 2 are used up exactly by 6 parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColouringTest,
    ::testing::Values(
        ColouringCase{"RedThreeOfFiveWithoutLimits", 5, {{"red", 3}}, false, {}, {{"red", 3}}, {"blue", "green"}, 0, {}},
        ColouringCase{"BlueOneGreenNoneFallsBackToTheFirstColour",
                      5,
                      {{"red", 3}},
                      true,
                      {{"blue", 1}, {"green", 0}},
                      {{"red", 4}, {"blue", 1}},
                      {},
                      1,
                      {0, 0}},
        ColouringCase{"RedTenOnFourPartsChargesTheRedLimitFour",
                      4,
                      {{"red", 10}},
                      true,
                      {{"red", 2}},
                      {{"red", 4}},
                      {},
                      0,
                      {-2}},
        ColouringCase{"LimitsOfTwoEachShareSixParts",
                      6,
                      {},
                      true,
                      {{"green", 2}, {"red", 2}, {"blue", 2}},
                      {{"red", 2}, {"blue", 2}, {"green", 2}},
                      {},
                      0,
                      {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ColouringCase>& c) { return c.param.name; });

TEST_F(DestructibleTest, RequiredColourOutsideThePaletteLeavesThosePartsWithTheirMaterialColour) {
    auto& owner = MakeOwner("Castle", 3);
    auto& building = owner.AddComponent<game::EnemyBuildingView>();
    // Two of the three parts are to be purple, which the palette lacks. Those two stay without an
    // id and a colour, while the third still gets a palette colour.
    const game::ColorCounts required = {{"purple", 2}};
    building.Init(0, &required, nullptr);

    int plain = 0;
    for (game::ObjectPart* part : PartsOf(owner)) {
        const PartLook look = LookOf(*part);
        if (look.id.empty()) {
            EXPECT_FALSE(look.hasColor);
            ++plain;
        } else {
            EXPECT_TRUE(look.hasColor);
            EXPECT_EQ(look.color, palette.at(look.id));
            EXPECT_NE(look.id, "purple");
        }
    }
    EXPECT_EQ(plain, 2);
    // The problem is logged once for the building, not once for each of the two parts, and the
    // same message names both the owner and the colour.
    EXPECT_EQ(ErrorsContaining("Castle"), 1);
    EXPECT_EQ(ErrorsContaining("\"purple\""), 1);
}

TEST_F(DestructibleTest, EmptyPaletteLeavesEveryPartUncolouredAndSaysSoOnce) {
    // Emptied before Init, which is when the colours are given out.
    assets->balanceConfig->ObjectsColorsSettings.clear();
    auto& owner = MakeOwner("Barn", 3);
    auto& building = owner.AddComponent<game::EnemyBuildingView>();
    const game::ColorCounts required = {{"red", 1}};
    building.Init(0, &required, nullptr);

    for (game::ObjectPart* part : PartsOf(owner)) {
        EXPECT_EQ(part->ColorID(), "");
        // There must be no property block at all, not even one without a colour, so the renderer
        // shows its material as it is.
        EXPECT_FALSE(part->rnd->HasPropertyBlock());
    }
    // The required part finds red missing; the other two find no candidate at all.
    EXPECT_EQ(ErrorsContaining(kNoColors), 2);
    EXPECT_EQ(ErrorsContaining("Barn: the palette (ObjectsColorsSettings) is empty"), 1);
    EXPECT_EQ(ErrorsContaining("Barn: required colour \"red\""), 1);
}

// ---- blasts ----

struct ExplodeCase {
    std::string name;
    glm::vec3 fromBomb;  // part position minus bomb position
    // Expected directly after the hit, before any Tick could let gravity or movement change it.
    glm::vec3 velocity;
};

void PrintTo(const ExplodeCase& c, std::ostream* os) { *os << c.name; }

class ExplodeTest : public DestructibleTest, public ::testing::WithParamInterface<ExplodeCase> {};

TEST_P(ExplodeTest, ABlastThrowsThePartOnceAndCountsItEveryTime) {
    const ExplodeCase& c = GetParam();
    const glm::vec3 at{5.0f, 20.0f, -3.0f};
    auto& part = MakeLoosePart(at);
    // Gives the part its first run before the blast, as it would have had in a level.
    Tick();
    const glm::vec3 bomb = at - c.fromBomb;
    part.TakeDamage(1, bomb);

    ASSERT_TRUE(part.rb);
    EXPECT_FALSE(part.rb->isKinematic());
    const glm::vec3 v = part.rb->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
    const glm::vec3 spin = part.rb->angularVelocity();
    // The spin has no fixed value, so each axis is only held to the range from 0 to 3.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(spin[axis], 0.0f);
        EXPECT_LE(spin[axis], 3.0f);
    }
    EXPECT_TRUE(part.IsExploded());
    // Kept so that the second hit can be shown to leave the same shrink running instead of
    // starting another.
    const engine::Tween shrink = part.PendingTween();
    EXPECT_TRUE(shrink.IsActive());
    EXPECT_EQ(progress().DestroyedBuildings, 1);

    Tick(60, kDt);
    const glm::vec3 flying = part.rb->velocity();
    // The part is already flying, so this hit changes neither its velocity nor its shrink, but it
    // counts again and sends XP and a marker. By now some cases have flown well over two units,
    // and the total of 2 shows that this distance is not counted on top.
    part.TakeDamage(1, at);
    EXPECT_EQ(part.rb->velocity(), flying);
    EXPECT_TRUE(part.PendingTween() == shrink);
    EXPECT_EQ(progress().DestroyedBuildings, 2);
    EXPECT_EQ(progress().DestroyedPartsColors["red"], 2);
    EXPECT_EQ(xp, (std::vector<int>{1, 1}));
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].first, "red");
    // The marker is placed where the blast was, not where the part is.
    EXPECT_EQ(markers[0].second, bomb);
    EXPECT_EQ(markers[1].second, at);
}

// The speeds fit 2 * (10 - distance): 14 at 3 units, 0.2 at 9.9, 10 at 5, and nothing beyond 10.
// The direction points away from the bomb with its height turned upwards, so at offset (-3, -4, 0)
// it is (-0.6, 0.8, 0) and the velocity (-6, 8, 0). At the centre there is no direction and the
// part gets no speed.
INSTANTIATE_TEST_SUITE_P(Cases, ExplodeTest,
                         ::testing::Values(ExplodeCase{"AtTheCentre", {0, 0, 0}, {0, 0, 0}},
                                           ExplodeCase{"ThreeUnitsAside", {3, 0, 0}, {14, 0, 0}},
                                           ExplodeCase{"StraightBelowAtNinePointNine", {0, -9.9f, 0}, {0, 0.2f, 0}},
                                           ExplodeCase{"BelowAndAsideAtFive", {-3, -4, 0}, {-6, 8, 0}},
                                           ExplodeCase{"TwelveUnitsAway", {0, 0, 12}, {0, 0, 0}}),
                         [](const ::testing::TestParamInfo<ExplodeCase>& c) { return c.param.name; });

TEST_F(DestructibleTest, APartMovedMoreThanTwoUnitsCountsOnceWithoutAMarker) {
    auto& part = MakeLoosePart({0.0f, 1.0f, 0.0f});
    // A unit's part: blasts do not count it, displacement does.
    auto& unitPart = MakeLoosePart({10.0f, 1.0f, 0.0f}, "", false);
    Tick();
    // Just under the limit of 2 units, so three frames later nothing has been counted.
    part.transform().SetPosition({1.9f, 1.0f, 0.0f});
    Tick(3, kDt);
    EXPECT_FALSE(part.IsExploded());
    EXPECT_EQ(progress().DestroyedBuildings, 0);

    // This move is only 0.6 from the last place but 2.5 from the first, so the distance must be
    // measured from where the part started.
    part.transform().SetPosition({2.5f, 1.0f, 0.0f});
    unitPart.transform().SetPosition({10.0f, 1.0f, 2.5f});
    // Ten frames give the check many chances to run again, yet each part must be counted once.
    Tick(10, kDt);
    EXPECT_TRUE(part.IsExploded());
    EXPECT_TRUE(part.PendingTween().IsActive());
    EXPECT_EQ(progress().DestroyedBuildings, 2);
    EXPECT_EQ(progress().DestroyedPartsColors["red"], 1);
    // The unit's part has no colour id, so it is counted under the empty key.
    EXPECT_EQ(progress().DestroyedPartsColors[""], 1);
    EXPECT_EQ(xp, (std::vector<int>{1, 1}));
    // There is no blast here and so no place to send a marker from, unlike in the test above.
    EXPECT_TRUE(markers.empty());
}

TEST_F(DestructibleTest, ShrinkRunsOnRealTimeWhileTheGameIsPaused) {
    auto& part = MakeLoosePart({0.0f, 1.0f, 0.0f});
    // The part removes itself when the shrink ends, so the test holds a handle it can ask instead
    // of the reference.
    engine::Handle<engine::GameObject> object(part.gameObject());
    Tick();
    // Scaled game time now stands still, so a delay or shrink that followed it would never finish.
    engine::Time::SetTimeScale(0.0f);
    const float gameTime = engine::Time::time();
    part.Explode({0.0f, 0.0f, 0.0f}, 1.0f);

    Tick(57, kDt);  // 0.95 s: inside the smallest delay
    ASSERT_TRUE(object);
    // Still at full size, which shows that the wait comes first and no shrinking has begun.
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1.0f));
    Tick(57, kDt);  // 1.9 s: past the largest delay and the 0.25 s shrink
    EXPECT_FALSE(object);
    EXPECT_EQ(engine::Time::time(), gameTime);
}

TEST_F(DestructibleTest, APartRemovedWhileItsShrinkIsPendingCancelsIt) {
    auto& owner = MakeOwner("Level", 2);
    std::vector<game::ObjectPart*> parts = PartsOf(owner);
    // This owner has no view that would set up its parts, so each one is set up by hand.
    for (game::ObjectPart* p : parts) p->Init("red", kRed, config, &Get<game::PlayerXPManager>(), &progress(), true);
    Tick();
    parts[0]->Explode({0.0f, 0.0f, 0.0f}, 0.5f);
    parts[1]->Explode({0.0f, 0.0f, 0.0f}, 0.5f);
    const engine::Tween first = parts[0]->PendingTween();
    const engine::Tween second = parts[1]->PendingTween();
    // About 0.17 seconds, well inside the delay, so both shrinks are still waiting when the first
    // part is removed.
    Tick(10, kDt);

    engine::Destroy(parts[0]->gameObject());
    Tick();
    // Removing one part ends its own shrink and leaves that of its neighbour alone.
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // Leaving the level takes the rest with it.
    engine::Destroy(owner);
    Tick();
    EXPECT_FALSE(second.IsActive());
    // Two seconds, longer than any delay plus shrink. A tween that still held a destroyed part
    // would act on it during these frames.
    Tick(120, kDt);
}

// ---- owners ----

TEST_F(DestructibleTest, DecorCountsForDestroyBuildingsWithoutColourSignalOrMarker) {
    // A goal of a single destroyed part, so the first one counted must already complete the level.
    SetLevels(1, {{game::GoalType::DestroyBuildings, 0, "", 1}});
    int waits = 0;
    Get<game::StartWaitWinLevel>().AddListener([&waits] { ++waits; });
    auto& owner = MakeOwner("Tree", 2);
    auto& decor = owner.AddComponent<game::DecorView>();
    decor.SetSubType("Tree");
    decor.Init();
    Tick();

    for (game::ObjectPart* part : PartsOf(owner)) {
        EXPECT_EQ(part->ColorID(), "");
        EXPECT_FALSE(part->rnd->HasPropertyBlock());
    }
    // Damage to the decor itself wakes its parts and turns off its collider but, unlike a
    // building, sends no building-hit signal.
    decor.TakeDamage(1, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(decor.OwnCollider(), nullptr);
    EXPECT_FALSE(decor.OwnCollider()->enabled());
    for (game::ObjectPart* part : PartsOf(owner)) EXPECT_FALSE(part->rb->isKinematic());
    EXPECT_EQ(buildingHits, 0);

    // Only this hit, on one of the parts, is counted. It reaches the goal of 1, so the wait for
    // the win starts once, and no marker is sent for a part without a colour.
    PartsOf(owner)[0]->TakeDamage(1, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(progress().DestroyedBuildings, 1);
    EXPECT_EQ(progress().DestroyedPartsColors[""], 1);
    EXPECT_TRUE(markers.empty());
    EXPECT_EQ(waits, 1);
}

TEST_F(DestructibleTest, EveryBuildingHitSignalsAndWakesOnlyThePartsLeft) {
    auto& owner = MakeOwner("House", 3);
    auto& building = owner.AddComponent<game::EnemyBuildingView>();
    building.Init(0, nullptr, nullptr);
    Tick();
    ASSERT_NE(building.OwnCollider(), nullptr);

    building.TakeDamage(1, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(buildingHits, 1);
    // The collider is off after the first hit, but a further direct call must still signal and
    // wake parts, as the second half of the test shows.
    EXPECT_FALSE(building.OwnCollider()->enabled());
    std::vector<game::ObjectPart*> parts = PartsOf(owner);
    for (game::ObjectPart* part : parts) EXPECT_FALSE(part->rb->isKinematic());

    engine::Destroy(parts[0]->gameObject());
    // Put back to rest by hand so that the second hit has something visible to do; the part
    // destroyed above must simply be passed over.
    parts[1]->rb->SetIsKinematic(true);
    Tick();
    building.TakeDamage(1, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(buildingHits, 2);
    EXPECT_FALSE(parts[1]->rb->isKinematic());
    // The list keeps its length after a part is gone. The slot stays as an empty handle, so code
    // that walks the list has to check each entry.
    EXPECT_EQ(building.GetPartsToExplode().size(), 3u);
    EXPECT_FALSE(building.GetPartsToExplode()[0]);
    // Waking is not counting.
    EXPECT_EQ(progress().DestroyedBuildings, 0);
}

TEST_F(DestructibleTest, PartsAreCollectedOnDemandWhenTheBuildingWasNeverInitialised) {
    auto& owner = MakeOwner("Shed", 2);
    auto& building = owner.AddComponent<game::EnemyBuildingView>();
    // Without Init, the first request for the parts collects them. As no container was set, the
    // owner's own object is used and stored as the container.
    EXPECT_EQ(building.GetPartsToExplode().size(), 2u);
    EXPECT_EQ(building.partsToExplodeContainer.Get(), &owner);
}

TEST_F(DestructibleTest, AUnitsPartsHitByABlastCountNothing) {
    auto& unit = engine::GameObject::Create("Unit");
    auto& partsRoot = engine::GameObject::Create("Parts", &unit.transform());
    MakePart(&partsRoot.transform(), {0.0f, 0.5f, 0.0f});
    MakePart(&partsRoot.transform(), {0.0f, 1.5f, 0.0f});
    auto& enemy = unit.AddComponent<game::EnemyView>();
    // Set before Init, which collects the parts from this object rather than from the whole unit.
    enemy.partsToExplodeContainer = &partsRoot;
    enemy.Init();
    Tick();

    ASSERT_EQ(enemy.PartsToExplode().size(), 2u);
    for (const auto& part : enemy.PartsToExplode()) {
        EXPECT_EQ(part->ColorID(), "");
        // The blast is about 2 units away, so the parts are thrown like those of a building. Only
        // the counting, the XP and the markers are left out.
        part->TakeDamage(1, {0.0f, 0.0f, 2.0f});
        EXPECT_FALSE(part->rb->isKinematic());
    }
    EXPECT_GT(glm::length(enemy.PartsToExplode()[0]->rb->velocity()), 1.0f);
    Tick(90, kDt);  // thrown well past 2 units: a blown part is not counted again
    EXPECT_EQ(progress().DestroyedBuildings, 0);
    EXPECT_TRUE(xp.empty());
    EXPECT_TRUE(markers.empty());
}

TEST_F(DestructibleTest, TheContextBindsTheDestructibleViewsToTheirMediators) {
    auto& owner = MakeOwner("Hut", 1);
    auto& building = owner.AddComponent<game::EnemyBuildingView>();
    // Adding the view is enough to connect it to the context; the test makes no call to register
    // it.
    ASSERT_NE(building.context(), nullptr);
    EXPECT_TRUE(building.registered());
    const ioc::MediationBinder& binder = building.context()->mediationBinder();
    const std::vector<std::pair<std::type_index, std::type_index>> expected = {
        {typeid(game::EnemyView), typeid(game::EnemyMediator)},
        {typeid(game::EnemyBuildingView), typeid(game::EnemyBuildingMediator)},
        {typeid(game::DecorView), typeid(game::DecorMediator)},
    };
    for (const auto& [viewType, mediatorType] : expected) {
        const auto factories = binder.FactoriesFor(viewType);
        // Exactly one factory is expected for each view, so a binding made twice fails as well as
        // a missing one.
        ASSERT_EQ(factories.size(), 1u) << viewType.name();
        EXPECT_EQ(factories[0].type, mediatorType) << viewType.name();
    }
}

TEST_F(DestructibleTest, ATemplateSetsTheContainerAndLevelAndPartsFindTheirOwnRendererAndBody) {
    // The template names its components as text, so their types must be registered before it is
    // parsed and built.
    game::RegisterDestructibleComponents();
    // Part A has its renderer on its own object, while B names one on its child by a path that
    // starts below the root. "Flag" carries a part outside the "Parts" container, so the building
    // must not collect it.
    const auto prefab = engine::JsonPrefab::Parse(R"({
        "name": "Tower", "layer": "EnemyBuilding",
        "components": [{"type": "BoxCollider", "isTrigger": true},
                       {"type": "EnemyBuildingView", "partsToExplodeContainer": "Parts", "level": 2}],
        "children": [
          {"name": "Parts", "children": [
            {"name": "A", "layer": "BuildingPart",
             "components": [{"type": "MeshRenderer"}, {"type": "Rigidbody", "isKinematic": true},
                            {"type": "BoxCollider"}, {"type": "ObjectPart"}]},
            {"name": "B", "layer": "BuildingPart",
             "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"},
                            {"type": "ObjectPart", "rnd": "Parts/B/Look"}],
             "children": [{"name": "Look", "components": [{"type": "MeshRenderer"}]}]}]},
          {"name": "Flag", "components": [{"type": "MeshRenderer"}, {"type": "ObjectPart"}]}]
    })",
                                                  "tower.json", "Tower");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& tower = prefab->Build(nullptr);
    auto* building = tower.GetComponent<game::EnemyBuildingView>();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->level, 2);
    const game::ColorCounts required = {{"blue", 2}};
    building->Init(building->level, &required, nullptr);

    const auto& parts = building->GetPartsToExplode();
    // Two and not three: the search stays inside the container the template named.
    ASSERT_EQ(parts.size(), 2u);
    engine::Transform* a = tower.transform().Find("Parts/A");
    engine::Transform* look = tower.transform().Find("Parts/B/Look");
    ASSERT_TRUE(a && look);
    EXPECT_EQ(parts[0]->rnd.Get(), a->gameObject().GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(parts[0]->rb.Get(), a->gameObject().GetComponent<engine::Rigidbody>());
    EXPECT_EQ(parts[1]->rnd.Get(), look->gameObject().GetComponent<engine::MeshRenderer>());
    // Two blue are required and there are two parts, so both must be blue and the result does not
    // depend on which parts are picked.
    for (const auto& part : parts) EXPECT_EQ(LookOf(*part).color, kBlue);
    // The part outside the container was never set up, so it has no colour id.
    EXPECT_EQ(tower.transform().Find("Flag")->gameObject().GetComponent<game::ObjectPart>()->ColorID(), "");
}

}  // namespace
