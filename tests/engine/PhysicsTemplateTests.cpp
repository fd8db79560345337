/*
 * Physics components are described in JSON, parsed into templates, instantiated and then stepped,
 * to show that the fields read from the text have their effect in the simulation. The fixture
 * parses a template and places instances of it over a static ground; each test then compares the
 * components' values and where the bodies end up. A template can be instantiated several times,
 * and a live object can be copied, without the results sharing a body. The last part feeds faulty
 * JSON to the parser alone and expects a single exact error and no new object.
 */
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

class TriggerCounter : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

class PhysicsTemplateTest : public testsupport::EngineTest {
protected:
    // The templates name this component by its type string, so it has to be registered before any
    // of them is parsed. The constructor runs anew for each test.
    PhysicsTemplateTest() { ComponentRegistry::Register<TriggerCounter>("TriggerCounter"); }

    void Step(int steps) { Tick(steps, kStep); }

    std::shared_ptr<JsonPrefab> Template(std::string_view json, std::string_view name = "test.json") {
        auto prefab = JsonPrefab::Parse(json, name);
        // The parser's first logged error becomes the failure message; the check for an empty list
        // keeps the index valid when nothing was logged.
        EXPECT_TRUE(prefab) << (log().errors().empty() ? "" : log().errors()[0]);
        return prefab;
    }
    // Moves the instance only after it is built, so the template's own root position does not
    // matter and one template can serve many places.
    GameObject& Place(const JsonPrefab& prefab, const glm::vec3& position) {
        GameObject& go = Instantiate(prefab);
        go.transform().SetPosition(position);
        return go;
    }
    // A static ground whose top is at y = 0.
    void Ground() {
        auto ground = Template(R"({"name": "Ground", "layer": "Ground",
            "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [40, 1, 40]}]})");
        Instantiate(*ground);
    }
};

constexpr std::string_view kDynamicBox = R"({
  "name": "Crate", "layer": "BuildingPart",
  "components": [
    {"type": "Rigidbody", "mass": 2, "drag": 0.1, "angularDrag": 0.2},
    {"type": "BoxCollider", "size": [1, 1, 1]}
  ]
})";

// The collider's centre is raised by half its height, so the object's origin lies on the bottom
// face. A part at rest on the ground is therefore at y 0, not at y 0.25.
constexpr std::string_view kKinematicPart = R"({
  "name": "Part", "layer": "BuildingPart",
  "components": [
    {"type": "Rigidbody", "isKinematic": true, "mass": 0.5, "constraints": ["FreezeRotationX", "FreezeRotationZ"]},
    {"type": "BoxCollider", "center": [0, 0.25, 0], "size": [1, 0.5, 1]}
  ]
})";

TEST_F(PhysicsTemplateTest, DynamicBoxFallsUnderGravityAndLandsOnTheStaticGround) {
    Ground();
    auto crate = Template(kDynamicBox);
    GameObject& go = Place(*crate, {0, 5, 0});
    auto* rb = go.GetComponent<Rigidbody>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(go.layer(), LayerMask::NameToLayer("BuildingPart"));
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.2f);

    // Only 0.2 seconds, so the crate is still in the air and its speed can be checked before it
    // lands.
    Step(10);
    EXPECT_LT(go.transform().position().y, 4.9f) << "falling";
    EXPECT_LT(rb->velocity().y, -1.0f);
    Step(200);
    EXPECT_NEAR(go.transform().position().y, 0.5f, 0.05f) << "resting on the ground's top face";
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTemplateTest, KinematicPartStaysUntilSwitchedToDynamic) {
    Ground();
    auto part = Template(kKinematicPart);
    GameObject& go = Place(*part, {2, 3, 0});
    auto* rb = go.GetComponent<Rigidbody>();
    ASSERT_TRUE(rb);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(),
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(go.GetComponent<BoxCollider>()->center(), glm::vec3(0, 0.25f, 0));

    // Two simulated seconds without support: a dynamic body would long have dropped from y 3.
    Step(100);
    EXPECT_FLOAT_EQ(go.transform().position().y, 3.0f) << "a kinematic part holds its place";

    // The same component changes its mode while in the world; no new body is asked for, and the
    // part must start to fall from where it was held.
    rb->SetIsKinematic(false);
    Step(200);
    EXPECT_NEAR(go.transform().position().y, 0.0f, 0.05f)
        << "the collider's bottom (center 0.25, half 0.25) on y 0";
}

TEST_F(PhysicsTemplateTest, InstancesAndCopiesHaveBodiesOfTheirOwn) {
    Ground();
    auto part = Template(kKinematicPart);
    GameObject& a = Place(*part, {-3, 2, 0});
    GameObject& b = Place(*part, {3, 2, 0});
    // Copied from the live object and not from the template, then moved to z 5 so that it does not
    // sit inside the original.
    GameObject& copy = InstantiateCopy(a);
    copy.transform().SetPosition({0, 2, 5});

    auto* copyBody = copy.GetComponent<Rigidbody>();
    auto* copyBox = copy.GetComponent<BoxCollider>();
    ASSERT_TRUE(copyBody && copyBox);
    EXPECT_NE(copyBody, a.GetComponent<Rigidbody>());
    EXPECT_EQ(copy.layer(), a.layer());
    EXPECT_TRUE(copyBody->isKinematic());
    EXPECT_FLOAT_EQ(copyBody->mass(), 0.5f);
    EXPECT_EQ(copyBody->constraints(), a.GetComponent<Rigidbody>()->constraints());
    EXPECT_EQ(copyBox->size(), glm::vec3(1, 0.5f, 1));
    EXPECT_EQ(copyBox->center(), glm::vec3(0, 0.25f, 0));

    // Loosening one of them moves that one only.
    b.GetComponent<Rigidbody>()->SetIsKinematic(false);
    Step(100);
    EXPECT_FLOAT_EQ(a.transform().position().y, 2.0f);
    EXPECT_FLOAT_EQ(copy.transform().position().y, 2.0f);
    EXPECT_NEAR(b.transform().position().y, 0.0f, 0.05f);

    // The copy is loosened last and on its own. If it shared its state with a, then a would fall
    // now as well.
    copyBody->SetIsKinematic(false);
    Step(100);
    EXPECT_FLOAT_EQ(a.transform().position().y, 2.0f);
    EXPECT_NEAR(copy.transform().position().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTemplateTest, TriggerFlagLetsBodiesThroughAndReportsThem) {
    Ground();
    // Zone and slab differ only in their name and the trigger flag, so the flag alone explains why
    // one crate falls through and the other is stopped.
    auto zone = Template(R"({"name": "Zone", "components": [
        {"type": "SphereCollider", "radius": 1.5, "isTrigger": true}, {"type": "TriggerCounter"}]})");
    auto solid = Template(R"({"name": "Slab", "components": [
        {"type": "SphereCollider", "radius": 1.5}, {"type": "TriggerCounter"}]})");
    auto crate = Template(kDynamicBox);
    GameObject& trigger = Place(*zone, {0, 2, 0});
    GameObject& slab = Place(*solid, {6, 2, 0});
    GameObject& throughTrigger = Place(*crate, {0, 6, 0});
    GameObject& ontoSlab = Place(*crate, {6, 6, 0});

    Step(200);
    EXPECT_TRUE(trigger.GetComponent<SphereCollider>()->isTrigger());
    // The sphere spans y 0.5 to 3.5 and the crate comes to rest spanning 0 to 1, still partly
    // inside. It enters once and does not leave, so the count must stay at 1 however long the
    // overlap lasts.
    EXPECT_EQ(trigger.GetComponent<TriggerCounter>()->enters, 1);
    EXPECT_NEAR(throughTrigger.transform().position().y, 0.5f, 0.05f)
        << "fell through the trigger to the ground";
    EXPECT_EQ(slab.GetComponent<TriggerCounter>()->enters, 0);
    // Balanced on top, the crate would be at y 4, since the sphere ends at 3.5 and the crate's
    // half height is 0.5. On the ground it would be at 0.5, so the bound tells the two apart with
    // room to spare.
    EXPECT_GT(ontoSlab.transform().position().y, 2.5f) << "stopped by the solid sphere";
}

TEST_F(PhysicsTemplateTest, ColliderFieldsAndTheEnabledFlagAreRead) {
    auto prefab = Template(R"({"name": "Pole", "components": [
        {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.25, "height": 3, "direction": "Z"},
        {"type": "SphereCollider", "center": [0, 5, 0], "radius": 0.75, "enabled": false},
        {"type": "Rigidbody", "useGravity": false, "constraints": "FreezeAll"}]})");
    GameObject& go = Place(*prefab, {10, 0, 0});
    auto* capsule = go.GetComponent<CapsuleCollider>();
    auto* sphere = go.GetComponent<SphereCollider>();
    auto* rb = go.GetComponent<Rigidbody>();
    ASSERT_TRUE(capsule && sphere && rb);
    EXPECT_EQ(capsule->center(), glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(capsule->radius(), 0.25f);
    EXPECT_FLOAT_EQ(capsule->height(), 3.0f);
    EXPECT_EQ(capsule->direction(), CapsuleDirection::Z);
    EXPECT_FALSE(sphere->enabled());
    EXPECT_FLOAT_EQ(sphere->radius(), 0.75f);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeAll);

    // Brings the newly placed colliders to the physics world without a step, so that the queries
    // below can find them right away.
    Physics::SyncTransforms();
    // Centred at (10, 1, 0) with height 3, the capsule reaches z 1.5 and so covers the probe at z
    // 1.4. Lying along X or Y it would reach only its radius, z 0.25, and the probe would find
    // nothing.
    EXPECT_EQ(Physics::OverlapSphere({10, 1, 1.4f}, 0.05f).size(), 1u) << "the capsule lies along Z";
    EXPECT_TRUE(Physics::OverlapSphere({10, 5, 0}, 0.1f).empty())
        << "a disabled collider is not in the world";
    Step(50);
    // Compared exactly, with no tolerance: a body without gravity and with all its axes frozen
    // must not drift at all.
    EXPECT_EQ(go.transform().position(), glm::vec3(10, 0, 0)) << "no gravity";
}

struct HostileField {
    const char* name;  // the test's name
    std::string json;
    // Starts with the path to the faulty value inside the JSON, where list entries are counted
    // from 0.
    std::string error;  // after "assets/prefabs/bad.json: "
};

void PrintTo(const HostileField& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsTemplateRejection : public PhysicsTemplateTest,
                                 public ::testing::WithParamInterface<HostileField> {};

TEST_P(PhysicsTemplateRejection, OneErrorNamingFileAndPathAndNothingBuilt) {
    const HostileField& c = GetParam();
    // Taken before parsing, so the last check can show that the rejected text did not leave a
    // half-built object behind.
    const size_t objectsBefore = engine().objectCount();
    EXPECT_FALSE(JsonPrefab::Parse(c.json, "assets/prefabs/bad.json"));
    const auto errors = log().errors();
    // Exactly one error: a fault must not set off follow-up messages. The check also has to pass
    // before the first entry is read.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "assets/prefabs/bad.json: " + c.error);
    EXPECT_EQ(engine().objectCount(), objectsBefore);
}

// The path goes as deep as the fault does. In UnknownConstraint, "constraints/1" is the second
// entry, as the first one is valid, and in NegativeBoxSize "size/1" is the -2, while a list of the
// wrong length is reported at the field itself. The limits differ too: a mass of 0 is refused, but
// drags, sizes, radii and heights are refused only below 0. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Faults, PhysicsTemplateRejection,
    ::testing::Values(
        HostileField{"NegativeMass", R"({"components": [{"type": "Rigidbody", "mass": -1}]})",
                     "/components/0/mass: must be above 0, not -1"},
        HostileField{"ZeroMass", R"({"components": [{"type": "Rigidbody", "mass": 0}]})",
                     "/components/0/mass: must be above 0, not 0"},
        HostileField{"MassAsText", R"({"components": [{"type": "Rigidbody", "mass": "heavy"}]})",
                     "/components/0/mass: expected a number"},
        HostileField{"NegativeDrag", R"({"components": [{"type": "Rigidbody", "drag": -0.5}]})",
                     "/components/0/drag: must be 0 or more, not -0.5"},
        HostileField{"NegativeAngularDrag", R"({"components": [{"type": "Rigidbody", "angularDrag": -2}]})",
                     "/components/0/angularDrag: must be 0 or more, not -2"},
        HostileField{
            "UnknownConstraint",
            R"({"components": [{"type": "Rigidbody", "constraints": ["FreezeRotationX", "FreezeScale"]}]})",
            "/components/0/constraints/1: expected a list of FreezePositionX, FreezePositionY, "
            "FreezePositionZ, FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, "
            "FreezeRotation, FreezeAll, None"},
        HostileField{"KinematicAsNumber", R"({"components": [{"type": "Rigidbody", "isKinematic": 1}]})",
                     "/components/0/isKinematic: expected true or false"},
        HostileField{"NegativeBoxSize",
                     R"({"children": [{"components": [{"type": "BoxCollider", "size": [1, -2, 1]}]}]})",
                     "/children/0/components/0/size/1: must be 0 or more, not -2"},
        HostileField{"ShortBoxSize", R"({"components": [{"type": "BoxCollider", "size": [1, 2]}]})",
                     "/components/0/size: expected an array of 3 numbers"},
        HostileField{"NegativeSphereRadius",
                     R"({"components": [{"type": "SphereCollider", "radius": -0.5}]})",
                     "/components/0/radius: must be 0 or more, not -0.5"},
        HostileField{"NegativeCapsuleHeight",
                     R"({"components": [{"type": "CapsuleCollider", "height": -3}]})",
                     "/components/0/height: must be 0 or more, not -3"},
        HostileField{"UnknownCapsuleDirection",
                     R"({"components": [{"type": "CapsuleCollider", "direction": "W"}]})",
                     "/components/0/direction: expected one of X, Y, Z"},
        HostileField{"TriggerAsText", R"({"components": [{"type": "SphereCollider", "isTrigger": "yes"}]})",
                     "/components/0/isTrigger: expected true or false"},
        HostileField{"UnknownColliderField",
                     R"({"components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})",
                     "/components/0/sise: unknown field of BoxCollider"},
        HostileField{"UnknownLayerName",
                     R"({"layer": "BuildingParts", "components": [{"type": "BoxCollider"}]})",
                     R"(/layer: unknown layer "BuildingParts")"}),
    [](const ::testing::TestParamInfo<HostileField>& c) { return std::string(c.param.name); });

}  // namespace
