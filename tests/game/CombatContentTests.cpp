/*
 * Loads the shipped templates and animation files from the source assets and checks them against
 * what the game code relies on. Each fixture points the resource loader at those assets and
 * registers the game's components before a template is spawned. Some tests inspect structure:
 * sizes, layers, child names, colliders and parts. Others run the engine at a fixed frame length
 * and watch planes turn, bombs fall, effects end and buildings break. File lists are gathered from
 * disk, so a new template is tested without a change here.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/World/AirDefenceView.h"
#include "game/Views/World/DecorView.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/ObjectPart.h"
#include "support/EngineTest.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The path comes from a macro set by the build and names the source assets. It is a free function
// because the file lists below need it outside any fixture.
std::string AssetRoot() {
    return SKYSTRIKE_SOURCE_ASSETS;
}

class CombatContentTest : public testsupport::EngineTest {
protected:
    // Both steps come before any load: the root tells the loader where to look, and a template
    // that names an unregistered component is rejected.
    CombatContentTest() {
        engine().resources().SetRoot(AssetRoot());
        game::RegisterScenes();  // the game's components, which the templates name
    }

    // A template that does not load records a failure, and an empty object named after it is
    // returned. The caller thus always gets a valid reference, and its own later assertions stop
    // the test.
    engine::GameObject& Spawn(const std::string& path) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        if (!prefab) ADD_FAILURE() << path << " does not load";
        return prefab ? engine::Instantiate(*prefab) : engine::GameObject::Create("missing " + path);
    }

    // Adding 0.5 rounds to the nearest frame. 0.3 s is 18 frames, and a division that came out
    // just under 18 would otherwise be cut to 17.
    void Seconds(float seconds) { Tick(static_cast<int>(seconds / kDt + 0.5f), kDt); }
};

// Every template and animation file that ships: each must load with no error (a component the
// code does not register, a field of the wrong kind or a reference to a missing child all
// reject a template).
struct ShippedFile {
    std::string path;  // resource path, without extension
};

// GoogleTest finds this by argument type and prints the path when a case fails, instead of the raw
// bytes of the struct.
void PrintTo(const ShippedFile& f, std::ostream* os) {
    *os << f.path;
}

// GoogleTest calls this while it sets up the parameterized tests, before any fixture exists. It
// therefore reads the disk directly rather than through the resource loader.
std::vector<ShippedFile> ShippedFiles() {
    std::vector<ShippedFile> out;
    for (const char* folder : {"prefabs", "anim"}) {
        const std::filesystem::path root = std::filesystem::path(AssetRoot()) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") continue;
            // Turns a file into its resource path: prefabs/Planes/Plane_0.json becomes
            // Planes/Plane_0 here, then Prefabs/Planes/Plane_0 below. The folder on disk is lower
            // case while the resource prefix is not.
            std::filesystem::path rel = std::filesystem::relative(entry.path(), root);
            rel.replace_extension();
#if !SKYSTRIKE_DEBUG_CONSOLE
            // The console's templates name components a build without the console lacks.
            if (rel.generic_string().rfind("UI/Debug/", 0) == 0) continue;
#endif
            // The folder is compared with a std::string so that the text is compared. Two char
            // pointers would be compared by address.
            out.push_back({std::string(folder == std::string("prefabs") ? "Prefabs/" : "anim/") +
                           rel.generic_string()});
        }
    }
    // Directory iteration has no promised order, so sorting keeps the order of the cases the same
    // on each machine.
    std::sort(out.begin(), out.end(),
              [](const ShippedFile& a, const ShippedFile& b) { return a.path < b.path; });
    return out;
}

class ShippedFileTest : public CombatContentTest, public ::testing::WithParamInterface<ShippedFile> {};

TEST_P(ShippedFileTest, LoadsWithoutAnError) {
    // The load is untyped, so one test body serves both templates and animation files.
    const std::string& path = GetParam().path;
    auto asset = engine::Resources::Load(path);
    EXPECT_TRUE(asset) << path << ": " << engine::Resources::Locate(path).error;
    // An asset can load and still have logged an error, so each logged line is a failure as well.
    for (const std::string& error : log().errors()) ADD_FAILURE() << error;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedFileTest, ::testing::ValuesIn(ShippedFiles()),
                         [](const ::testing::TestParamInfo<ShippedFile>& c) {
                             // GoogleTest accepts letters, digits and underscores in a case name,
                             // so the slashes of the path are replaced.
                             std::string name = c.param.path;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// The world box around every mesh below `root`.
engine::Bounds MeshBounds(const engine::GameObject& root) {
    // The first mesh's box is copied rather than merged, so that whatever a default box covers
    // does not widen the result. With no meshes at all, the default box is returned.
    engine::Bounds all;
    bool first = true;
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (first) {
            all = r->bounds();
            first = false;
        } else {
            all.Encapsulate(r->bounds());
        }
    }
    return all;
}

std::string PlanePath(int level) {
    return "Prefabs/Planes/Plane_" + std::to_string(level);
}

TEST_F(CombatContentTest, EachPlaneLevelIsWiderLongerAndCarriesMoreThanTheOneBefore) {
    // These carry the previous level's measurements into the next pass, so each level is compared
    // with the one just before it.
    float lastWidth = 0.0f, lastLength = 0.0f;
    size_t lastMeshes = 0;
    // Levels run from 0 to 6. Level 0 is held to a fixed width near 2.4 and the rest must each
    // grow by more than 0.2, so level 6 is more than 3.45 wide. Changing one plane can therefore
    // break the check of its neighbour.
    for (int level = 0; level < 7; ++level) {
        // Adds the template's path to any failure inside the loop, which would otherwise not say
        // which level was being measured.
        SCOPED_TRACE(PlanePath(level));
        engine::GameObject& plane = Spawn(PlanePath(level));
        const glm::vec3 size = MeshBounds(plane).size();
        const size_t meshes = plane.GetComponentsInChildren<engine::MeshRenderer>().size();
        if (level == 0) {
            EXPECT_NEAR(size.x, 2.4f, 0.15f);
        } else {
            EXPECT_GT(size.x, lastWidth + 0.2f);
            EXPECT_GT(size.z, lastLength);
            EXPECT_GT(meshes, lastMeshes);
        }
        // Nose along +Z with the model's own rotation identity, as the flight code places it.
        engine::Transform* nose = plane.transform().Find("Body/Nose");
        engine::Transform* tail = plane.transform().Find("Body/TailCone");
        ASSERT_TRUE(nose && tail);
        EXPECT_GT(nose->position().z, 0.0f);
        EXPECT_LT(tail->position().z, 0.0f);
        lastWidth = size.x;
        lastLength = size.z;
        lastMeshes = meshes;
    }
}

TEST_F(CombatContentTest, PlaneEffectsStartAsTheFlightCodeExpects) {
    engine::GameObject& plane = Spawn(PlanePath(3));
    engine::Transform& t = plane.transform();
    // All four children are looked up in one assertion because the lines after it dereference them
    // without checking.
    ASSERT_TRUE(t.Find("Body/Exhausts") && t.Find("Body/Boost") && t.Find("Body/SpeedFx") &&
                t.Find("Explosion"));
    // The exhausts must be visible, so every parent has to be on as well. For the others the
    // object's own switch is tested, as that is what has to be turned on later.
    EXPECT_TRUE(t.Find("Body/Exhausts")->gameObject().activeInHierarchy());
    EXPECT_FALSE(t.Find("Body/Boost")->gameObject().activeSelf());
    EXPECT_FALSE(t.Find("Body/SpeedFx")->gameObject().activeSelf());
    EXPECT_FALSE(t.Find("Explosion")->gameObject().activeSelf());
    // Two wing engines: one exhaust and one boost jet each.
    EXPECT_EQ(
        t.Find("Body/Exhausts")->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true).size(),
        2u);
    // The boost holder is still off here, yet its two jets have to be counted, which is why true
    // is passed.
    EXPECT_EQ(t.Find("Body/Boost")->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true).size(),
              2u);
}

// Roll of the animated body in [-180, 180].
float Roll(const engine::Transform& body) {
    // Euler angles may come back as 0 to 360, so a roll of 330 is turned into -30. The signed
    // value lets the tests tell left from right.
    float z = body.localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

class PlaneAnimationTest : public CombatContentTest {
protected:
    // This is done in SetUp, not in a constructor, because ASSERT_TRUE returns from the function
    // and a constructor does not allow that. Two frames run before a test sets any parameter.
    void SetUp() override {
        engine::GameObject& plane = Spawn(PlanePath(0));
        animator = plane.GetComponent<engine::Animator>();
        body = plane.transform().Find("Body");
        ASSERT_TRUE(animator && body);
        Tick(2, kDt);
    }
    bool IsLevel() const {
        // A quaternion and its negative are the same rotation, so w may be near 1 or -1 when
        // level. The tolerance of 0.001 on w is looser than it looks: it allows about 5 degrees.
        const glm::quat q = body->localRotation();
        return std::abs(std::abs(q.w) - 1.0f) < 1e-3f && glm::length(body->localPosition()) < 1e-3f;
    }
    engine::Animator* animator = nullptr;
    engine::Transform* body = nullptr;
};

// A right bank is a roll of -30 and a left bank is 30. Both flags change between two frames, so
// the plane must pass from one bank to the other within a second. With both flags off it has to be
// level again.
TEST_F(PlaneAnimationTest, TurningRightBanksTheRightWingDownAndLettingGoLevelsOut) {
    animator->SetBool("turn_right", true);
    Seconds(1.0f);
    EXPECT_NEAR(Roll(*body), -30.0f, 0.5f);
    animator->SetBool("turn_right", false);
    animator->SetBool("turn_left", true);
    Seconds(1.0f);
    EXPECT_NEAR(Roll(*body), 30.0f, 0.5f);
    animator->SetBool("turn_left", false);
    Seconds(1.0f);
    EXPECT_TRUE(IsLevel());
}

// A trigger and the least movement it must show. The limits are compared with the peak over all
// frames, since no single frame can be relied on to hold it.
struct Trick {
    const char* trigger;
    // What must be seen at some frame of it.
    float minRollOrPitch;  // degrees away from level
    float minHeight;       // units above the flight line
};

void PrintTo(const Trick& t, std::ostream* os) {
    *os << t.trigger;
}

class PlaneTrickTest : public PlaneAnimationTest, public ::testing::WithParamInterface<Trick> {};

TEST_P(PlaneTrickTest, PlaysVisiblyOnceAndReturnsToLevelFlight) {
    animator->SetTrigger(GetParam().trigger);
    float mostTurned = 0.0f, highest = 0.0f;
    // 180 frames are 3 s, in which the trick has to start, peak and finish. The two peaks are
    // tracked separately and need not fall in the same frame.
    for (int frame = 0; frame < 180; ++frame) {
        Tick(1, kDt);
        // The full turn away from level is twice the arc cosine of w. A half turn has w = 0 and
        // gives 180, the largest value possible here, and w near 0.087 gives 170. Capping at 1
        // keeps rounding from making acos return NaN.
        const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(body->localRotation().w))));
        mostTurned = std::max(mostTurned, angle);
        highest = std::max(highest, body->localPosition().y);
    }
    EXPECT_GE(mostTurned, GetParam().minRollOrPitch);
    EXPECT_GE(highest, GetParam().minHeight);
    EXPECT_TRUE(IsLevel()) << "roll " << Roll(*body) << ", height " << body->localPosition().y;
    // The trigger was used up: nothing plays again.
    Seconds(2.0f);
    EXPECT_TRUE(IsLevel());
}

// Both tricks need 170 degrees, which leaves 10 for frames that step past the exact half turn.
// Height tells them apart: the loop must climb at least 2.5 units, the spin 0.3.
INSTANTIATE_TEST_SUITE_P(Tricks, PlaneTrickTest,
                         ::testing::Values(Trick{"spin", 170.0f, 0.3f}, Trick{"loop", 170.0f, 2.5f}),
                         [](const ::testing::TestParamInfo<Trick>& c) {
                             return std::string(c.param.trigger);
                         });

TEST_F(CombatContentTest, ABombFallsOntoTheGroundAndItsExplosionRemovesItself) {
    // The ground is built by hand with its own layer. The box is 1 thick and centred at -0.5, so
    // its top face lies at y = 0.
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.SetLayer(engine::LayerMask::NameToLayer("Ground"));
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.SetSize({100.0f, 1.0f, 100.0f});
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});

    engine::GameObject& bomb = Spawn("Prefabs/Combat/Bomb");
    EXPECT_EQ(bomb.layer(), engine::LayerMask::NameToLayer("Bomb"));
    ASSERT_TRUE(bomb.GetComponent<engine::SphereCollider>() &&
                bomb.GetComponent<engine::SphereCollider>()->isTrigger());
    bomb.transform().SetPosition({0.0f, 6.0f, 0.0f});
    // A handle turns false once its object is destroyed, so it can be asked about the bomb later,
    // when the reference may no longer be used.
    engine::Handle<engine::GameObject> handle(&bomb);
    // After 18 frames the bomb must still exist and be below its starting height of 6. This
    // separates a bomb that falls from one that vanished early.
    Seconds(0.3f);
    ASSERT_TRUE(handle);
    EXPECT_LT(bomb.transform().position().y, 6.0f) << "the bomb does not fall";

    Seconds(2.0f);
    EXPECT_FALSE(handle) << "the bomb never met the ground";
    // The explosion is looked up by name, as the bomb creates it and the test holds no reference.
    // It must still be present when the bomb's 2.3 s are over, and gone 3 s later.
    engine::GameObject* explosion = engine::FindGameObject("BombExplosion");
    ASSERT_TRUE(explosion);
    engine::Handle<engine::GameObject> effect(explosion);
    Seconds(3.0f);
    EXPECT_FALSE(effect) << "the explosion stays";
    for (const std::string& error : log().errors()) ADD_FAILURE() << error;
}

// `path` is relative to Prefabs/Combat and also serves as the case name, so it may hold no slash.
struct Effect {
    const char* path;
    bool removesItself;  // else it loops on the plane, under a holder that is off until a hit
};

void PrintTo(const Effect& e, std::ostream* os) {
    *os << e.path;
}

class CombatEffectTest : public CombatContentTest, public ::testing::WithParamInterface<Effect> {};

TEST_P(CombatEffectTest, ShowsParticlesAndEitherGoesAwayOrKeepsGoingOnceSwitchedOn) {
    const std::string path = std::string("Prefabs/Combat/") + GetParam().path;
    if (!GetParam().removesItself) {
        // As the plane holds it: off until the holder is switched on by a hit.
        engine::GameObject& holder = engine::GameObject::Create("Holder");
        // The holder is switched off before the effect is created under it, so the effect starts
        // out inactive. Spawn is not used here because it takes no parent.
        holder.SetActive(false);
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        ASSERT_TRUE(prefab);
        engine::GameObject& fx = engine::Instantiate(*prefab, &holder.transform());
        Seconds(0.5f);
        EXPECT_FALSE(fx.activeInHierarchy());
        holder.SetActive(true);
        // Five seconds are long enough to expose an effect that plays once: every particle system
        // must still be playing at the end.
        Seconds(5.0f);
        const auto systems = fx.GetComponentsInChildren<engine::ParticleSystem>();
        EXPECT_FALSE(systems.empty()) << "nothing shows once the holder is on";
        for (engine::ParticleSystem* ps : systems) EXPECT_TRUE(ps->isPlaying()) << ps->gameObject().name;
        // The rest of the test expects the object to be destroyed, which does not apply to an
        // effect that loops.
        return;
    }
    engine::GameObject& fx = Spawn(path);
    engine::Handle<engine::GameObject> handle(&fx);
    // The systems get three frames to start. One playing system is enough, as the effect may be
    // made of several.
    Tick(3, kDt);
    bool anyPlaying = false;
    for (engine::ParticleSystem* ps : fx.GetComponentsInChildren<engine::ParticleSystem>())
        anyPlaying |= ps->isPlaying();
    EXPECT_TRUE(anyPlaying);
    // With the three frames above, the effect has about 4 s to remove itself. One that lasts
    // longer would need this wait changed too.
    Seconds(4.0f);
    EXPECT_FALSE(handle);
}

INSTANTIATE_TEST_SUITE_P(Effects, CombatEffectTest,
                         ::testing::Values(Effect{"BombExplosion", true}, Effect{"MissileExplosion", true},
                                           Effect{"CrashExplosion", true}, Effect{"PlaneUpgrade", true},
                                           Effect{"PlaneDowngrade", true}, Effect{"DamageSmoke", false},
                                           Effect{"DamageFire", false}),
                         [](const ::testing::TestParamInfo<Effect>& c) { return std::string(c.param.path); });

// Each world's launcher: the same body, its own air defence (later worlds fire and turn faster).
struct LauncherCase {
    const char* world;
    // These repeat the numbers in the shipped launcher templates, so tuning a launcher means
    // changing its row below as well.
    float fireCooldown, detectionRange, rotationSpeed;
};

void PrintTo(const LauncherCase& c, std::ostream* os) {
    *os << c.world;
}

class LauncherContentTest : public CombatContentTest, public ::testing::WithParamInterface<LauncherCase> {};

// The launcher is tested as two things at once: an air defence with its own settings, and a
// building whose parts can be thrown. The turning head belongs to both, so its parts must be in
// the building's list.
TEST_P(LauncherContentTest, IsABuildingWhosePartsIncludeItsTurningHead) {
    const LauncherCase& c = GetParam();
    engine::GameObject& launcher = Spawn(std::string("Prefabs/") + c.world + "/Buildings/Launcher");
    auto* defence = launcher.GetComponent<game::AirDefenceView>();
    ASSERT_TRUE(defence);
    EXPECT_FLOAT_EQ(defence->fireCooldown, c.fireCooldown);
    EXPECT_FLOAT_EQ(defence->detectionRange, c.detectionRange);
    EXPECT_FLOAT_EQ(defence->rotationSpeed, c.rotationSpeed);
    EXPECT_EQ(launcher.layer(), engine::LayerMask::NameToLayer("EnemyBuilding"));
    auto* building = launcher.GetComponent<game::EnemyBuildingView>();
    ASSERT_TRUE(building);
    const auto& parts = building->GetPartsToExplode();
    const int partLayer = engine::LayerMask::NameToLayer("BuildingPart");
    int headParts = 0;
    engine::Transform* head = launcher.transform().Find("Parts/Head");
    // Checked before the loop and the later lines, which dereference the head and its muzzle.
    ASSERT_TRUE(head && head->Find("Muzzle"));
    for (const auto& part : parts) {
        // The list holds references that can be empty, for example when a template names a part
        // that is not there.
        ASSERT_TRUE(part);
        EXPECT_EQ(part->gameObject().layer(), partLayer) << part->gameObject().name;
        // A kinematic body is not moved by gravity or forces, so the building stands still until
        // it is hit.
        EXPECT_TRUE(part->gameObject().GetComponent<engine::Rigidbody>()->isKinematic());
        if (part->transform().IsChildOf(*head)) ++headParts;
    }
    EXPECT_GE(parts.size(), 6u);
    EXPECT_EQ(headParts, 3);  // the turret and its two tubes
    // The muzzle sits at the front of the tubes, ahead of the head's pivot.
    EXPECT_GT(head->Find("Muzzle")->localPosition().z, 0.8f);
    // The view's references must resolve to these very children. The shot then leaves from the
    // muzzle and turns with the head, since the muzzle is below it.
    EXPECT_EQ(defence->firePoint.Get(), head->Find("Muzzle"));
    EXPECT_EQ(defence->rotatePoint.Get(), head);
}

INSTANTIATE_TEST_SUITE_P(Worlds, LauncherContentTest,
                         ::testing::Values(LauncherCase{"Meadow", 3.0f, 50.0f, 4.0f},
                                           LauncherCase{"Harbour", 2.5f, 50.0f, 5.0f},
                                           LauncherCase{"Desert", 2.0f, 55.0f, 6.0f}),
                         [](const ::testing::TestParamInfo<LauncherCase>& c) { return std::string(c.param.world); });

}  // namespace

namespace {

// A stick as the dropper lets it go over a shipped building: two bombs a quarter second apart,
// from the plane's height, each given the dropper's push in one physics step, the plane flying
// on at its first level's speed.
class StickOverBuildingTest : public CombatContentTest, public ::testing::WithParamInterface<const char*> {};

// The building is dropped on as in play and then counted: at least three quarters of its parts
// must be thrown, and some must rise above the old top. It depends on bomb, physics and building
// template together, so a change to any of them can move the result.
TEST_P(StickOverBuildingTest, BreaksItApart) {
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.SetLayer(engine::LayerMask::NameToLayer("Ground"));
    ground.AddComponent<engine::BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    engine::GameObject& house = Spawn(std::string("Prefabs/") + GetParam());
    auto* view = house.GetComponent<game::EnemyBuildingView>();
    ASSERT_NE(view, nullptr);
    Tick(2, kDt);
    // This refers to the view's own list, which is read again after the bombs. Parts destroyed in
    // between show up as empty entries.
    const auto& parts = view->GetPartsToExplode();
    // The highest part position before the drop. It is measured at the parts' origins, the same
    // way as the height after the drop.
    float top = 0.0f;
    for (const auto& part : parts) top = std::max(top, part->transform().position().y);

    // At 6 units a second and 0.25 s between bombs the plane moves 1.5 units, so the bombs leave
    // at z = -5 and z = -3.5.
    constexpr float kFlySpeed = 6.0f, kInterval = 0.25f, kDropHeight = 4.5f;
    glm::vec3 dropPoint(0.0f, kDropHeight, -5.0f);
    for (int bomb = 0; bomb < 2; ++bomb) {
        engine::GameObject& b = Spawn("Prefabs/Combat/Bomb");
        b.transform().SetPosition(dropPoint);
        // The force is applied in a single call right after the bomb is placed, before any frame
        // runs. It pushes down and, twice as hard, forward.
        b.GetComponent<engine::Rigidbody>()->AddForce(glm::vec3(0.0f, -100.0f, 200.0f));
        Seconds(kInterval);
        dropPoint.z += kFlySpeed * kInterval;
    }
    // The second bomb has had 0.25 s already, so it gets 1.25 s in all and the first 1.5 s. Debris
    // must still be in the air at this moment.
    Seconds(1.0f);

    int thrown = 0;
    float highest = 0.0f;
    for (const auto& part : parts) {
        // A part that has been destroyed is skipped, so it is not counted as thrown, although it
        // still counts in parts.size().
        if (!part) continue;
        thrown += part->IsExploded() ? 1 : 0;
        highest = std::max(highest, part->transform().position().y);
    }
    ASSERT_FALSE(parts.empty());
    // Three quarters in whole numbers, without rounding: of 8 parts 6 are needed, and of 10 parts
    // 8, because 7 * 4 = 28 is less than 30.
    EXPECT_GE(thrown * 4, static_cast<int>(parts.size()) * 3) << thrown << " of " << parts.size() << " parts thrown";
    EXPECT_GT(highest, top) << "no debris in the air";
    for (const std::string& error : log().errors()) ADD_FAILURE() << error;
}

// "Meadow/Buildings/Shop" gives "Shop". With no slash rfind returns npos, which wraps to 0 when 1
// is added, and the whole text is returned. The last segments of the listed houses must differ,
// since they are used as test names.
std::string LastSegment(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

INSTANTIATE_TEST_SUITE_P(ShippedHouses, StickOverBuildingTest,
                         ::testing::Values("Meadow/Buildings/HouseSmall", "Meadow/Buildings/HouseMedium",
                                           "Meadow/Buildings/HouseLarge", "Meadow/Buildings/Shop",
                                           "Harbour/Buildings/WarehouseSmall", "Harbour/Buildings/ContainersLow",
                                           "Desert/Buildings/Barracks", "Desert/Buildings/Bunker"),
                         [](const ::testing::TestParamInfo<const char*>& c) { return LastSegment(c.param); });

// Every building and decor template of every world: the view the level builder looks for, on its
// layer, and every mesh under it a destructible part with a resting (kinematic) body and a collider
// on the layer the bomb searches, so nothing of it is left standing or falls before a hit.
class WorldTemplateTest : public CombatContentTest, public ::testing::WithParamInterface<std::string> {};

// Lists paths such as Meadow/Buildings/Launcher, without the Prefabs/ prefix. The world names are
// fixed here, so a new world has to be added by hand, while new templates in these folders are
// picked up.
std::vector<std::string> WorldTemplates() {
    std::vector<std::string> out;
    for (const char* world : {"Meadow", "Harbour", "Desert"}) {
        for (const char* kind : {"Buildings", "Decor"}) {
            const std::filesystem::path root = std::filesystem::path(AssetRoot()) / "prefabs" / world / kind;
            // Subfolders are not searched. A missing folder throws, so each world needs both a
            // Buildings and a Decor folder.
            for (const auto& entry : std::filesystem::directory_iterator(root)) {
                if (entry.path().extension() == ".json")
                    out.push_back(std::string(world) + "/" + kind + "/" + entry.path().stem().string());
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_P(WorldTemplateTest, EveryMeshIsARestingDestructiblePart) {
    engine::GameObject& object = Spawn("Prefabs/" + GetParam());
    // The folder in the path decides which view and which layers are expected, so a template
    // stored in the wrong folder fails.
    const bool building = GetParam().find("/Buildings/") != std::string::npos;
    size_t viewParts = 0;
    if (building) {
        auto* view = object.GetComponent<game::EnemyBuildingView>();
        ASSERT_TRUE(view);
        viewParts = view->GetPartsToExplode().size();
    } else {
        auto* view = object.GetComponent<game::DecorView>();
        ASSERT_TRUE(view);
        // Decor is given its Init call before its parts are asked for, while a building's list is
        // read straight after spawning.
        view->Init();
        viewParts = view->PartsToExplode().size();
    }
    EXPECT_EQ(object.layer(), engine::LayerMask::NameToLayer(building ? "EnemyBuilding" : "Decor"));
    // A building and its parts are on two different layers, but decor uses one layer for both.
    const int partLayer = engine::LayerMask::NameToLayer(building ? "BuildingPart" : "Decor");
    const auto parts = object.GetComponentsInChildren<game::ObjectPart>();
    EXPECT_GE(parts.size(), 2u);
    // The parts found by searching the object must match the view's list in number. A part added
    // to the template but absent from that list would not fly off with the rest.
    EXPECT_EQ(parts.size(), viewParts);
    for (game::ObjectPart* part : parts) {
        const engine::GameObject& go = part->gameObject();
        EXPECT_EQ(go.layer(), partLayer) << go.name;
        auto* body = go.GetComponent<engine::Rigidbody>();
        // This one stops the test because the body is used on the next line. The other checks
        // carry on, so one run reports more than one bad part.
        ASSERT_TRUE(body) << go.name;
        EXPECT_TRUE(body->isKinematic()) << go.name;
        EXPECT_TRUE(go.GetComponent<engine::BoxCollider>()) << go.name;
    }
    // Meshes that are no part would stay floating when the parts around them fly off; the
    // launcher's missile noses ride on its tubes.
    size_t loose = 0;
    for (engine::MeshRenderer* mesh : object.GetComponentsInChildren<engine::MeshRenderer>())
        loose += mesh->gameObject().GetComponent<game::ObjectPart>() ? 0 : 1;
    // A launcher must have exactly two meshes that are not parts, and all other templates none.
    // Adding a third loose mesh to a launcher fails as well.
    EXPECT_EQ(loose, GetParam().find("/Launcher") != std::string::npos ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldTemplateTest, ::testing::ValuesIn(WorldTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& c) {
                             std::string name = c.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

}  // namespace
