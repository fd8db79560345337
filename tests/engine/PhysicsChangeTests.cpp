// The physics world looks only at bodies and colliders whose transforms (or layers) reported a
// change, not at every resting one. Each case lets the scene rest first, so that only such a
// report can bring the change across, then checks where the queries and the simulation see it.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
// At 0.02 per step this is 20 simulated seconds of rest before a case changes anything.
constexpr int kIdleSteps = 1000;
constexpr uint32_t kAllLayers = 0xffffffffu;

enum class Kind { Static, Kinematic, Dynamic };

// The position is local, so under a parent it is an offset from that parent. At y 0.5 the unit
// cube spans y 0 to 1. A static part gets no Rigidbody at all.
GameObject& Part(const std::string& name, const glm::vec3& at, Kind kind, Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(at);
    go.AddComponent<BoxCollider>().SetSize(glm::vec3(1.0f));
    if (kind != Kind::Static) go.AddComponent<Rigidbody>().SetIsKinematic(kind == Kind::Kinematic);
    return go;
}

GameObject& Empty(const std::string& name, Transform* parent = nullptr) { return GameObject::Create(name, parent); }

// The object whose collider a ray straight down at (x, z) meets first, or "".
std::string HitAt(float x, float z, uint32_t mask = kAllLayers) {
    RaycastHit hit;
    // The ray covers y 50 down to y -50, so a probe depends on x and z alone and not on the
    // object's height.
    if (!Physics::Raycast(glm::vec3(x, 50.0f, z), glm::vec3(0.0f, -1.0f, 0.0f), 100.0f, mask, hit)) return "";
    return hit.collider->gameObject().name;
}

struct Probe {
    float x, z;
    std::string expected;  // object name, or "" for nothing
};

struct ChangeCase {
    const char* name;
    // Builds the scene; returns what `change` acts on.
    std::function<GameObject&()> build;
    std::function<void(GameObject&)> change;
    // Besides the place where the collider should be, a list can name places it has left; finding
    // nothing there shows that no stale copy stayed behind.
    std::vector<Probe> probes;  // after one more step
};

// GoogleTest finds this overload by argument lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class PhysicsChangeTest : public testsupport::EngineTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void Step(int steps = 1) { Tick(steps, kStep); }
};

TEST_P(PhysicsChangeTest, ChangeAfterLongRestReachesTheWorld) {
    const ChangeCase& c = GetParam();
    GameObject& subject = c.build();
    Step(kIdleSteps);
    // Stops the case if a body is still awake, because the world could then pick up the change
    // just by visiting that body, and the probes would prove nothing.
    ASSERT_EQ(engine().system<PhysicsWorld>().awakeBodyCount(), 0u) << "the scene has come to rest";
    c.change(subject);
    Step();
    for (const Probe& p : c.probes) {
        EXPECT_EQ(HitAt(p.x, p.z), p.expected) << "at x " << p.x << ", z " << p.z;
    }
}

GameObject& KinematicAtOrigin() { return Part("part", glm::vec3(0.0f, 0.5f, 0.0f), Kind::Kinematic); }
GameObject& StaticAtOrigin() { return Part("part", glm::vec3(0.0f, 0.5f, 0.0f), Kind::Static); }
// holder > part, the part a kinematic body (or static) 6 along the holder's x.
GameObject& HeldPart(Kind kind) {
    // The holder stays at the origin, so the part's local offset is also its world position at
    // first, (6, 0.5, 0).
    GameObject& holder = Empty("holder");
    Part("part", glm::vec3(6.0f, 0.5f, 0.0f), kind, &holder.transform());
    return holder;
}
// grandparent > parent > part.
GameObject& GrandchildPart() {
    GameObject& grandparent = Empty("grandparent");
    GameObject& parent = Empty("parent", &grandparent.transform());
    // Only the part has a collider, so a change to the grandparent has to travel down two levels
    // to be seen.
    Part("part", glm::vec3(6.0f, 0.5f, 0.0f), Kind::Kinematic, &parent.transform());
    return grandparent;
}
// A kinematic body with a solid child and a trigger child, each 6 to one side of it.
GameObject& BodyWithChildren() {
    GameObject& body = Empty("body");
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    Part("solid", glm::vec3(6.0f, 0.5f, 0.0f), Kind::Static, &body.transform());
    GameObject& trigger = Part("trigger", glm::vec3(-6.0f, 0.5f, 0.0f), Kind::Static, &body.transform());
    trigger.GetComponent<BoxCollider>()->SetIsTrigger(true);
    return body;
}
// Sets the world position but keeps the height, so a holder at y 0 stays there and its part stays
// at y 0.5.
void MoveTo(GameObject& go, float x, float z) { go.transform().SetPosition(glm::vec3(x, go.transform().position().y, z)); }

// The moves are longer than the unit box is wide, so a probe at the old place cannot meet the box
// at its new one. ScaledUp probes the edge instead: a box 4 wide reaches x 2, so 1.6 is hit and
// 2.4 is not, while the unscaled box ended at 0.5. ParentScaled doubles offset and width, so the
// part spans x 11 to 13.
const ChangeCase kChangeCases[] = {
    {"KinematicMovedByGameCode", KinematicAtOrigin, [](GameObject& p) { MoveTo(p, 10.0f, 0.0f); },
     {{10.0f, 0.0f, "part"}, {0.0f, 0.0f, ""}}},
    {"StaticMoved", StaticAtOrigin, [](GameObject& p) { MoveTo(p, 10.0f, 0.0f); },
     {{10.0f, 0.0f, "part"}, {0.0f, 0.0f, ""}}},
    {"MovedTwiceBetweenSteps", KinematicAtOrigin,
     [](GameObject& p) {
         MoveTo(p, 5.0f, 0.0f);
         MoveTo(p, 10.0f, 0.0f);
     },
     {{10.0f, 0.0f, "part"}, {5.0f, 0.0f, ""}, {0.0f, 0.0f, ""}}},
    {"MovedAwayAndBack", KinematicAtOrigin,
     [](GameObject& p) {
         MoveTo(p, 10.0f, 0.0f);
         // The final pose equals the first one, yet the collider must neither get lost nor stay at
         // x 10.
         MoveTo(p, 0.0f, 0.0f);
     },
     {{0.0f, 0.0f, "part"}, {10.0f, 0.0f, ""}}},
    {"ScaledUp", KinematicAtOrigin, [](GameObject& p) { p.transform().SetLocalScale(glm::vec3(4.0f, 1.0f, 1.0f)); },
     {{1.6f, 0.0f, "part"}, {2.4f, 0.0f, ""}}},
    {"ParentOfKinematicMoved", []() -> GameObject& { return HeldPart(Kind::Kinematic); },
     [](GameObject& h) { MoveTo(h, 0.0f, 10.0f); }, {{6.0f, 10.0f, "part"}, {6.0f, 0.0f, ""}}},
    {"ParentOfStaticMoved", []() -> GameObject& { return HeldPart(Kind::Static); },
     [](GameObject& h) { MoveTo(h, 0.0f, 10.0f); }, {{6.0f, 10.0f, "part"}, {6.0f, 0.0f, ""}}},
    // +90 degrees about y takes the grandchild's +x offset to -z.
    {"GrandparentRotated", GrandchildPart, [](GameObject& g) { g.transform().Rotate(glm::vec3(0.0f, 90.0f, 0.0f)); },
     {{0.0f, -6.0f, "part"}, {6.0f, 0.0f, ""}}},
    {"ParentScaled", []() -> GameObject& { return HeldPart(Kind::Kinematic); },
     [](GameObject& h) { h.transform().SetLocalScale(glm::vec3(2.0f, 1.0f, 1.0f)); },
     {{12.0f, 0.0f, "part"}, {6.0f, 0.0f, ""}}},
    {"BodyWithChildrenMoved", BodyWithChildren, [](GameObject& b) { MoveTo(b, 0.0f, 10.0f); },
     {{6.0f, 10.0f, "solid"}, {-6.0f, 10.0f, "trigger"}, {6.0f, 0.0f, ""}, {-6.0f, 0.0f, ""}}},
    {"ChildOfBodyMovedAlone", BodyWithChildren,
     [](GameObject& b) {
         // The body's own transform is untouched here, so the children's changes have to get
         // through without any move of the body they belong to.
         b.transform().Find("solid")->SetLocalPosition(glm::vec3(6.0f, 0.5f, 10.0f));
         b.transform().Find("trigger")->SetLocalPosition(glm::vec3(-6.0f, 0.5f, 10.0f));
     },
     {{6.0f, 10.0f, "solid"}, {-6.0f, 10.0f, "trigger"}, {6.0f, 0.0f, ""}, {-6.0f, 0.0f, ""}}},
    {"ReparentedKeepingItsLocalPose", []() -> GameObject& { return HeldPart(Kind::Kinematic); },
     [](GameObject& h) {
         GameObject& other = Empty("other");
         other.transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
         // The false keeps the local offset (6, 0.5, 0), so under a parent at z 10 the part lands
         // at (6, 0.5, 10). Its own position is never set; the new parent alone moves it.
         h.transform().Find("part")->SetParent(&other.transform(), false);
     },
     {{6.0f, 10.0f, "part"}, {6.0f, 0.0f, ""}}},
    {"ColliderDisabledAndMoved", KinematicAtOrigin,
     [](GameObject& p) {
         p.GetComponent<BoxCollider>()->SetEnabled(false);
         MoveTo(p, 10.0f, 0.0f);
     },
     {{10.0f, 0.0f, ""}, {0.0f, 0.0f, ""}}},
    {"BodyDisabledThenMoved", KinematicAtOrigin,
     [](GameObject& p) {
         p.GetComponent<Rigidbody>()->SetEnabled(false);
         MoveTo(p, 10.0f, 0.0f);
     },
     {{10.0f, 0.0f, "part"}, {0.0f, 0.0f, ""}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& testCase) { return std::string(testCase.param.name); });

using PhysicsRestTest = testsupport::EngineTest;

// The collider is out of the world while its object moves and rests, so on its return it must be
// placed from the current transform and not from its last known place at x 0. The later move to x
// 20 checks that changes are still noticed after the collider came back.
TEST_F(PhysicsRestTest, ColliderEnabledAgainAfterAMoveIsWhereItsObjectIs) {
    GameObject& part = KinematicAtOrigin();
    Tick(kIdleSteps, kStep);
    part.GetComponent<BoxCollider>()->SetEnabled(false);
    // This step lets the world handle the disabling before the move; in ColliderDisabledAndMoved
    // both fall between the same two steps.
    Tick(1, kStep);
    MoveTo(part, 10.0f, 0.0f);
    Tick(kIdleSteps, kStep);
    part.GetComponent<BoxCollider>()->SetEnabled(true);
    Tick(1, kStep);
    EXPECT_EQ(HitAt(10.0f, 0.0f), "part");
    EXPECT_EQ(HitAt(0.0f, 0.0f), "");
    MoveTo(part, 20.0f, 0.0f);
    Tick(1, kStep);
    EXPECT_EQ(HitAt(20.0f, 0.0f), "part");
    EXPECT_EQ(HitAt(10.0f, 0.0f), "");
}

TEST_F(PhysicsRestTest, LayerChangedWhileRestingReachesQueriesAndPairs) {
    constexpr int kLayer = 5;
    const uint32_t mask = 1u << kLayer;
    GameObject& ground = Part("ground", glm::vec3(0.0f, -0.5f, 0.0f), Kind::Static);
    // The scaled box has its top at y 0 and reaches x -10 to 10, which puts it under both the part
    // and the ball.
    ground.transform().SetLocalScale(glm::vec3(20.0f, 1.0f, 20.0f));
    GameObject& part = Part("part", glm::vec3(5.0f, 0.5f, 0.0f), Kind::Kinematic);
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition(glm::vec3(-5.0f, 0.5f, 0.0f));
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    // Set before the rest, so that the change of layer is the only news later on. Until then the
    // ground is on layer 0 and still holds the ball.
    Physics::IgnoreLayerCollision(0, kLayer, true);
    Tick(kIdleSteps, kStep);
    ASSERT_EQ(HitAt(5.0f, 0.0f, mask), "");
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "the ball rests on the ground";

    part.SetLayer(kLayer);
    ground.SetLayer(kLayer);
    Tick(1, kStep);
    EXPECT_EQ(HitAt(5.0f, 0.0f, mask), "part");
    EXPECT_EQ(HitAt(5.0f, 0.0f, 1u), "") << "both left layer 0";
    // The ground no longer meets the ball's layer: the resting ball falls through once woken.
    ball.GetComponent<Rigidbody>()->WakeUp();
    Tick(50, kStep);
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(PhysicsRestTest, RestingDynamicBodyMovedByGameCodeFallsFromThere) {
    GameObject& ground = Part("ground", glm::vec3(0.0f, -0.5f, 0.0f), Kind::Static);
    ground.transform().SetLocalScale(glm::vec3(40.0f, 1.0f, 40.0f));
    GameObject& box = Part("box", glm::vec3(0.0f, 0.5f, 0.0f), Kind::Dynamic);
    Tick(kIdleSteps, kStep);
    ASSERT_EQ(engine().system<PhysicsWorld>().awakeBodyCount(), 0u);
    // The transform leads here: the sleeping body must take over this pose and wake, instead of
    // writing its old resting pose back.
    box.transform().SetPosition(glm::vec3(10.0f, 5.0f, 0.0f));
    Tick(1, kStep);
    // One step later the box should be just below y 5. A height of 0.5 would mean the move was
    // lost, and exactly 5 that the body slept on in the air.
    const glm::vec3 at = box.transform().position();
    EXPECT_NEAR(at.x, 10.0f, 1e-3f);
    EXPECT_GT(at.y, 4.5f);
    EXPECT_LT(at.y, 5.0f) << "falling";
    Tick(200, kStep);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box.transform().position().x, 10.0f, 0.05f);
}

// Objects destroyed at once after their move leave nothing stale behind, and the others moved in
// the same frame still arrive.
TEST_F(PhysicsRestTest, DestroyedRightAfterItsMoveWhileOthersMove) {
    GameObject& a = Part("a", glm::vec3(0.0f, 0.5f, 0.0f), Kind::Kinematic);
    GameObject& holder = Empty("holder");
    Part("b", glm::vec3(0.0f, 0.5f, 5.0f), Kind::Static, &holder.transform());
    GameObject& c = Part("c", glm::vec3(0.0f, 0.5f, 10.0f), Kind::Kinematic);
    Tick(kIdleSteps, kStep);
    MoveTo(a, 10.0f, 0.0f);
    // This carries b to x 10, z 5 without touching b itself, so a direct and an inherited move are
    // both pending when their objects are destroyed.
    MoveTo(holder, 10.0f, 0.0f);
    MoveTo(c, 10.0f, 10.0f);
    engine().DestroyNow(a);
    // The child b goes with its holder, which leaves c's collider as the only one counted at the
    // end.
    engine().DestroyNow(holder);
    Tick(1, kStep);
    EXPECT_EQ(HitAt(10.0f, 0.0f), "");
    EXPECT_EQ(HitAt(10.0f, 5.0f), "");
    EXPECT_EQ(HitAt(10.0f, 10.0f), "c");
    EXPECT_EQ(HitAt(0.0f, 10.0f), "");
    EXPECT_EQ(engine().system<PhysicsWorld>().colliderCount(), 1u);
}

}  // namespace
