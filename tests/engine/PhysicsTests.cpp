/*
 * Drives the physics layer through its components and static queries in fixed 0.02 s steps, then
 * compares poses, velocities, sleep states, callback logs and query results with numbers worked
 * out by hand. The usual path is to build a scene, step it and read it back; several tests then
 * change something and step again, to see that sleeping bodies and earlier contacts follow the
 * change. A recording component turns callbacks into an ordered list, so one comparison checks
 * number, order and partner at once. Parameterised suites cover force modes, exact shape overlap
 * and destruction from inside a callback. The determinism test stands apart from the fixture and
 * builds its own engine twice.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Serves both as the tick length and as a factor in expected values. One step of gravity, for
// instance, changes a velocity by 9.81 * 0.02 = 0.1962 m/s.
constexpr float kStep = 0.02f;

// Records the contact callbacks it receives, and runs optional hooks from them.
class ContactRecorder : public Component {
public:
    // Name and layer are copied out during the callback, so an entry can still be compared after
    // the other object has been destroyed or moved to another layer.
    struct Entry {
        std::string kind;
        std::string other;
        int otherLayer = 0;
        // Keeps its default value for trigger events, which carry no contact data.
        Collision collision;
        int frame = 0;
    };
    std::vector<Entry> entries;
    // Both hooks are optional and empty unless a test sets them. They receive the recorder itself,
    // so a lambda can reach the object it sits on without capturing it.
    std::function<void(ContactRecorder&, const Collision&)> onCollisionEnter;
    std::function<void(ContactRecorder&, Collider&)> onTriggerEnter;

    // Matches on the kind alone, whichever object was on the other side.
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind ? 1 : 0;
        return n;
    }
    // Gives strings such as "CollisionEnter:ground" in order of arrival, so a missing, repeated or
    // swapped event makes the whole comparison fail.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.kind + ":" + e.other);
        return out;
    }

    void OnTriggerEnter(Collider& other) override {
        // The entry is stored before the hook runs, so the event stays on record even if the hook
        // deactivates or destroys this object.
        Note("TriggerEnter", other, nullptr);
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other, nullptr); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", *c.collider, &c);
        // The hook comes last because a test may destroy this very object from inside it; nothing
        // here reads a member afterwards.
        if (onCollisionEnter) onCollisionEnter(*this, c);
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider, &c); }

private:
    // Shared by the four callbacks. A null c marks a trigger event, and the entry then keeps an
    // empty Collision.
    void Note(const char* kind, Collider& other, const Collision* c) {
        Entry e;
        e.kind = kind;
        e.other = other.gameObject().name;
        e.otherLayer = other.gameObject().layer();
        if (c) e.collision = *c;
        e.frame = Time::frameCount();
        entries.push_back(std::move(e));
    }
};

// Static means the object gets a collider and no Rigidbody at all. The other two both get one and
// differ in its kinematic flag.
enum class BodyKind { Static, Kinematic, Dynamic };

class PhysicsTest : public testsupport::EngineTest {
protected:
    // One tick of 0.02 s real time is exactly one fixed step.
    void Step(int steps = 1) { Tick(steps, kStep); }

    // The position is in world space even when a parent is given. Layer, pose and collider are in
    // place before the body is added, so the body starts out with its shape already there.
    static GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, BodyKind kind,
                           int layer = 0, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.SetLayer(layer);
        go.transform().SetPosition(position);
        go.AddComponent<BoxCollider>().SetSize(size);
        if (kind != BodyKind::Static) go.AddComponent<Rigidbody>().SetIsKinematic(kind == BodyKind::Kinematic);
        return go;
    }
    static GameObject& Ground(int layer = 0) {
        // The slab is 1 m thick and centred at -0.5, which puts its top face at y = 0. A unit box
        // resting on it therefore has its centre at y = 0.5, the value many tests expect.
        return Box("ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f), BodyKind::Static, layer);
    }
    static int Layer(const char* name) { return LayerMask::NameToLayer(name); }
    // Keeps the order of the query result, because some tests check that order as well as the
    // content.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->gameObject().name);
        return out;
    }
};

TEST_F(PhysicsTest, KinematicBodySwitchedToDynamicAtRestFallsAtOnce) {
    GameObject& part = Box("part", glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(1.0f), BodyKind::Kinematic);
    auto& rb = *part.GetComponent<Rigidbody>();
    // Two seconds of rest, long enough for the body to be asleep. The test is about waking from
    // that state.
    Step(100);
    EXPECT_TRUE(rb.IsSleeping()) << "a resting kinematic body costs nothing";
    EXPECT_FLOAT_EQ(part.transform().position().y, 5.0f);

    rb.SetIsKinematic(false);
    // Three steps leave no room for a late start. With velocity updated before position, the speed
    // reaches 3 * 0.1962 = 0.589 m/s and the drop is 0.003924 * (1 + 2 + 3) = 0.024 m, so y is
    // 4.976. Starting one step late would give 0.392 m/s and 4.988, and both checks would fail.
    Step(3);
    EXPECT_LT(part.transform().position().y, 4.98f);
    EXPECT_LT(rb.velocity().y, -0.5f);
    EXPECT_FALSE(rb.IsSleeping());
}

TEST_F(PhysicsTest, LoosenedPartRestsOnTheKinematicPartsBelow) {
    // A building woken from the top down: each loose part must meet the resting parts under it.
    Ground(Layer("Ground"));
    std::vector<GameObject*> stack;
    for (int y = 0; y < 3; ++y) {
        // Centres at 0.5, 1.5 and 2.5 make the faces touch exactly, so a released part has no
        // distance to fall before it meets its neighbour.
        stack.push_back(&Box("part" + std::to_string(y), glm::vec3(0.0f, 0.5f + static_cast<float>(y), 0.0f),
                             glm::vec3(1.0f), BodyKind::Kinematic, Layer("BuildingPart")));
    }
    auto& topLog = stack[2]->AddComponent<ContactRecorder>();
    Step(10);
    stack[2]->GetComponent<Rigidbody>()->SetIsKinematic(false);
    Step(50);
    EXPECT_NEAR(stack[2]->transform().position().y, 2.5f, 0.02f);
    // A single enter over a full second shows that the contact with the sleeping kinematic part is
    // found, and that it does not break and form again while the part rests.
    EXPECT_EQ(topLog.Kinds(), (std::vector<std::string>{"CollisionEnter:part1"}));
    // With the lower two released as well, the whole stack is dynamic and has to stand by contacts
    // alone, hence the slightly wider tolerance below.
    stack[1]->GetComponent<Rigidbody>()->SetIsKinematic(false);
    stack[0]->GetComponent<Rigidbody>()->SetIsKinematic(false);
    Step(100);
    for (int y = 0; y < 3; ++y) EXPECT_NEAR(stack[static_cast<size_t>(y)]->transform().position().y, 0.5f + y, 0.03f);
    // Held again, it keeps carrying the parts above.
    stack[0]->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Step(50);
    EXPECT_NEAR(stack[2]->transform().position().y, 2.5f, 0.03f);
}

TEST_F(PhysicsTest, VelocitySetRightAfterLeavingKinematicIsKept) {
    // A blast loosens a part and throws it in one go.
    GameObject& part = Box("part", glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(1.0f), BodyKind::Kinematic);
    auto& rb = *part.GetComponent<Rigidbody>();
    Step(10);
    // The switch and the new velocity follow each other with no step between, so neither the
    // change of mode nor the wake-up may reset what was just set.
    rb.SetIsKinematic(false);
    rb.SetVelocity(glm::vec3(4.0f, 6.0f, 0.0f));
    Step(1);
    EXPECT_NEAR(rb.velocity().x, 4.0f, 1e-4f);
    // One step of gravity has already acted: 6 - 0.1962 = 5.8038.
    EXPECT_NEAR(rb.velocity().y, 6.0f - 9.81f * kStep, 1e-4f);
    // The new velocity moves the body within the same step: 4 * 0.02 = 0.08 m.
    EXPECT_NEAR(part.transform().position().x, 4.0f * kStep, 1e-4f);
}

// One row per force mode. The same push and twist are applied in each, and the expected changes in
// velocity differ by whether mass and step length count.
struct ForceCase {
    ForceMode mode;
    float expectedLinear;   // dv.x after one step, mass 2, f = (10, 0, 0)
    float expectedAngular;  // dw.y after one step, torque (0, 10, 0), sphere r 0.5: I = 0.4 m r^2 = 0.2
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, VelocityChangeAfterOneStep) {
    const ForceCase& c = GetParam();
    GameObject& go = GameObject::Create("ball");
    go.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(2.0f);
    // Gravity and angular drag would both alter the velocities being measured; gravity alone would
    // add -0.1962 to y in one step.
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0.0f);
    rb.AddForce(glm::vec3(10.0f, 0.0f, 0.0f), c.mode);
    rb.AddTorque(glm::vec3(0.0f, 10.0f, 0.0f), c.mode);
    Step(1);
    // The tolerance is absolute up to 1 and relative above it, so an expected 10 allows 0.001
    // while an expected 0.1 still allows 0.0001.
    EXPECT_NEAR(rb.velocity().x, c.expectedLinear, 1e-4f * std::max(1.0f, c.expectedLinear));
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(rb.angularVelocity().y, c.expectedAngular, 1e-3f * std::max(1.0f, c.expectedAngular));
    // A force lasts one step; the velocity it gave stays.
    Step(1);
    // If the force were kept for a second step, the Force row would read 0.2 here instead of 0.1.
    EXPECT_NEAR(rb.velocity().x, c.expectedLinear, 1e-4f * std::max(1.0f, c.expectedLinear));
}

// Force and Impulse divide by mass or inertia; Force and Acceleration multiply by the step. The
// linear and angular results are 0.1 and 1 for Force, 0.2 and 0.2 for Acceleration, 5 and 50 for
// Impulse, 10 and 10 for VelocityChange. All four linear values differ, so mixing up two modes
// shows.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2.0f * kStep, 10.0f / 0.2f * kStep},
                                           ForceCase{ForceMode::Acceleration, 10.0f * kStep, 10.0f * kStep},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2.0f, 10.0f / 0.2f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f, 10.0f}),
                         [](const auto& p) {
                             // The returned text becomes part of the test name, which lets a
                             // single mode be picked with a test filter.
                             switch (p.param.mode) {
                                 case ForceMode::Force: return std::string("Force");
                                 case ForceMode::Acceleration: return std::string("Acceleration");
                                 case ForceMode::Impulse: return std::string("Impulse");
                                 case ForceMode::VelocityChange: return std::string("VelocityChange");
                             }
                             // Reached only for a value outside the four modes; the lambda has to
                             // return a string on that path too.
                             return std::string("Unknown");
                         });

TEST_F(PhysicsTest, GravityOffStaysPutGravityOnFalls) {
    GameObject& floating = Box("floating", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic);
    GameObject& falling = Box("falling", glm::vec3(5.0f, 3.0f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic);
    floating.GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(50);
    // Compared exactly: with no force acting, the body may not drift by even a rounding error.
    EXPECT_EQ(floating.transform().position(), glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(floating.GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    // One second of free fall: about g / 2.
    EXPECT_NEAR(falling.transform().position().y, 3.0f - 0.5f * 9.81f, 0.15f);

    Physics::SetGravity(glm::vec3(0.0f, 0.0f, 0.0f));
    // Height and speed are saved after gravity is switched off and before stepping. There is no
    // ground in this scene, so the body must go on at this constant speed, about 2 m in 10 steps.
    const float y = falling.transform().position().y;
    const float vy = falling.GetComponent<Rigidbody>()->velocity().y;
    Step(10);
    EXPECT_NEAR(falling.transform().position().y, y + vy * 10 * kStep, 1e-3f);
    EXPECT_EQ(Physics::gravity(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, BodyPassingThroughTriggerEntersAndExitsOnce) {
    // A static object without a body, to check that it hears trigger events as well as the moving
    // ball does.
    GameObject& zone = Box("zone", glm::vec3(0.0f), glm::vec3(2.0f), BodyKind::Static);
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition(glm::vec3(-5.0f, 0.0f, 0.0f));
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity(glm::vec3(5.0f, 0.0f, 0.0f));
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    float xAtEnter = 0.0f;
    // The position has to be taken inside the callback, since after the full run the ball is far
    // past the zone.
    ballLog.onTriggerEnter = [&](ContactRecorder&, Collider&) { xAtEnter = ball.transform().position().x; };

    Step(150);  // three seconds: from x = -5 to x = 10
    EXPECT_EQ(ballLog.Kinds(), (std::vector<std::string>{"TriggerEnter:zone", "TriggerExit:zone"}));
    EXPECT_EQ(zoneLog.Kinds(), (std::vector<std::string>{"TriggerEnter:ball", "TriggerExit:ball"}));
    // Reported on touching (box face at -1, radius 0.5), within one step of travel.
    EXPECT_GT(xAtEnter, -1.5f - 0.11f);
    // Touching starts at x = -1.5 and the ball covers 5 * 0.02 = 0.1 m per step, so the enter must
    // fall between about -1.6 and -1.4.
    EXPECT_LT(xAtEnter, -1.4f);
    EXPECT_NEAR(ball.transform().position().x, 10.0f, 1e-3f) << "a trigger pushes nothing";
}

TEST_F(PhysicsTest, BoxDroppedOnGroundEntersOnceWithGroundLayerAndFallsAsleep) {
    GameObject& ground = Ground(Layer("Ground"));
    auto& groundLog = ground.AddComponent<ContactRecorder>();
    GameObject& box = Box("box", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic);
    auto& boxLog = box.AddComponent<ContactRecorder>();
    Step(200);

    // Asserted rather than expected, because entries[0] is read next. The list also shows that
    // neither settling nor falling asleep produces an exit.
    ASSERT_EQ(boxLog.Kinds(), (std::vector<std::string>{"CollisionEnter:ground"}));
    EXPECT_EQ(groundLog.Kinds(), (std::vector<std::string>{"CollisionEnter:box"}));
    const Collision& hit = boxLog.entries[0].collision;
    EXPECT_EQ(boxLog.entries[0].otherLayer, Layer("Ground"));
    EXPECT_EQ(hit.layer, Layer("Ground"));
    // The ground has a collider but no Rigidbody, so the other side's body is null.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "normals point from the ground to the box";
        // At ~7 m/s a step is 0.14 m, so the first contact may sink in a little.
        EXPECT_NEAR(p.point.y, -0.05f, 0.1f);
        EXPECT_LE(std::abs(p.point.x), 0.51f);
        EXPECT_LT(p.separation, 0.0f);
    }
    // Fell about 2.5 m: ~7 m/s of approach, seen from the box the ground comes up at it.
    EXPECT_GT(hit.relativeVelocity.y, 6.0f);
    // The impulse is the one acting on the receiver: upward for the box here, downward for the
    // ground in the check below.
    EXPECT_GT(hit.impulse.y, 0.0f);
    const Collision& seenByGround = groundLog.entries[0].collision;
    EXPECT_LT(seenByGround.impulse.y, 0.0f);
    EXPECT_EQ(seenByGround.rigidbody, box.GetComponent<Rigidbody>());

    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    // An impulse has to wake a sleeping body at the call itself; the next check runs before any
    // step.
    box.GetComponent<Rigidbody>()->AddForce(glm::vec3(0.0f, 50.0f, 0.0f), ForceMode::Impulse);
    EXPECT_FALSE(box.GetComponent<Rigidbody>()->IsSleeping());
    Step(25);
    // The exit must still arrive for a contact that was asleep when the box left it.
    EXPECT_EQ(boxLog.Count("CollisionExit"), 1);
}

TEST_F(PhysicsTest, DisabledOrInactiveColliderIsNotFoundAndNotCollided) {
    GameObject& ground = Ground();
    auto& groundCollider = *ground.GetComponent<BoxCollider>();
    GameObject& marker = Box("marker", glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(1.0f), BodyKind::Static);
    // Two ways of removing a collider are covered: switching off the component and deactivating
    // its whole object. The slab reaches x = 20, so the sphere at x = 10 would otherwise touch
    // both.
    groundCollider.SetEnabled(false);
    marker.SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(10.0f, 0.0f, 0.0f), 1.0f).empty());

    GameObject& box = Box("box", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic);
    auto& log = box.AddComponent<ContactRecorder>();
    Step(50);
    // One second of free fall from y = 1 ends near -4, well clear of the limit.
    EXPECT_LT(box.transform().position().y, -2.0f) << "fell through the disabled ground";
    EXPECT_TRUE(log.entries.empty());

    groundCollider.SetEnabled(true);
    marker.SetActive(true);
    // No step runs between enabling and this query, so the colliders must be findable again at
    // once.
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(10.0f, 0.0f, 0.0f), 1.0f)),
              (std::vector<std::string>{"ground", "marker"}));
}

TEST_F(PhysicsTest, LayerMaskFiltersQueriesAndMatrixFiltersContacts) {
    const int ground = Layer("Ground");
    const int bomb = Layer("Bomb");
    const int part = Layer("BuildingPart");
    Ground(ground);
    Box("part", glm::vec3(3.0f, 0.5f, 0.0f), glm::vec3(1.0f), BodyKind::Kinematic, part);
    // The sphere dips below y = 0 and also overlaps the part, so both are in reach and the mask
    // alone decides what is returned.
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(3.0f, 0.0f, 0.0f), 1.0f, LayerMask::GetMask({"BuildingPart"}))),
              (std::vector<std::string>{"part"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(3.0f, 0.0f, 0.0f), 1.0f,
                                           LayerMask::GetMask({"Ground", "BuildingPart"}))),
              (std::vector<std::string>{"ground", "part"}));
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(3.0f, 0.0f, 0.0f), 1.0f, LayerMask::GetMask({"Enemy"})).empty());

    Physics::IgnoreLayerCollision(ground, bomb, true);
    // Asked with the layers swapped: the matrix has to be symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(bomb, ground));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bomb, part));
    // Both boxes start half a metre above the slab and differ in layer. One must drop through
    // while the other lands.
    GameObject& ghost = Box("ghost", glm::vec3(-3.0f, 1.0f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic, bomb);
    GameObject& solid = Box("solid", glm::vec3(-6.0f, 1.0f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic);
    Step(60);
    EXPECT_LT(ghost.transform().position().y, -2.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);

    // A layer change takes effect at the next step, also on a body that is asleep.
    Step(100);
    // The layer change below proves something about sleeping bodies only if the box really is
    // asleep at this point.
    ASSERT_TRUE(solid.GetComponent<Rigidbody>()->IsSleeping());
    // Puts the box on the layer that ignores the ground, so its resting contact has to end and the
    // box has to wake.
    solid.SetLayer(bomb);
    Step(50);
    EXPECT_LT(solid.transform().position().y, -1.0f);

    Log::Info("bad layer below");
    Physics::IgnoreLayerCollision(40, 1, true);
    // Layer 40 does not fit a 32-bit mask. The call must report exactly one error, and neither the
    // earlier calls nor the steps may have logged any.
    EXPECT_EQ(log().errors().size(), 1u);
}

// One shape and one probe sphere. The radii are chosen to pass or miss by a few centimetres, so a
// test against bounds, or an ignored scale, rotation or offset, gives the wrong answer.
struct OverlapCase {
    const char* name;
    std::function<void(GameObject&)> build;  // adds one collider to the object at the origin
    glm::vec3 center;
    float radius;
    bool expected;
};

class OverlapSphereExactTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapSphereExactTest, MatchesTheShapeNotItsBounds) {
    const OverlapCase& c = GetParam();
    // No step runs between building the shape and querying it, so the query itself must see the
    // current pose, scale and size.
    GameObject& go = GameObject::Create("shape");
    c.build(go);
    EXPECT_EQ(Physics::OverlapSphere(c.center, c.radius).size(), c.expected ? 1u : 0u) << c.name;
}

void AddBox(GameObject& go, glm::vec3 size) { go.AddComponent<BoxCollider>().SetSize(size); }

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapSphereExactTest,
    ::testing::Values(
        // Corner (1,1,1) is sqrt(3) = 1.732 from (2,2,2); the bounds overlap either way.
        OverlapCase{"corner just outside", [](GameObject& g) { AddBox(g, glm::vec3(2.0f)); }, glm::vec3(2.0f), 1.70f,
                    false},
        OverlapCase{"corner just inside", [](GameObject& g) { AddBox(g, glm::vec3(2.0f)); }, glm::vec3(2.0f), 1.75f,
                    true},
        // Turned 45 degrees the corner reaches x = 1.414.
        OverlapCase{"rotated corner",
                    [](GameObject& g) {
                        // The probe reaches in to x = 2 - 0.65 = 1.35, which is inside the turned
                        // corner at 1.414. The next case uses the same probe on an unturned box,
                        // whose face at x = 1 is out of reach.
                        g.transform().SetRotation(math::Euler(0.0f, 45.0f, 0.0f));
                        AddBox(g, glm::vec3(2.0f));
                    },
                    glm::vec3(2.0f, 0.0f, 0.0f), 0.65f, true},
        OverlapCase{"unrotated face", [](GameObject& g) { AddBox(g, glm::vec3(2.0f)); }, glm::vec3(2.0f, 0.0f, 0.0f),
                    0.65f, false},
        OverlapCase{"box centre offset",
                    [](GameObject& g) {
                        // The shape spans y = 2.5 to 3.5 once moved. If the offset were ignored,
                        // the box would surround the probe at the origin and be found.
                        AddBox(g, glm::vec3(1.0f));
                        g.GetComponent<BoxCollider>()->SetCenter(glm::vec3(0.0f, 3.0f, 0.0f));
                    },
                    glm::vec3(0.0f), 0.4f, false},
        OverlapCase{"scaled box",
                    [](GameObject& g) {
                        // Scale 2 puts the face at x = 1, and the probe reaches in to 0.95.
                        // Unscaled, the face would be at 0.5 and the probe would miss.
                        g.transform().SetLocalScale(glm::vec3(2.0f));
                        AddBox(g, glm::vec3(1.0f));
                    },
                    glm::vec3(1.5f, 0.0f, 0.0f), 0.55f, true},
        // Radius 0.5 with scale (1, 3, 1): the largest axis makes it 1.5.
        OverlapCase{"scaled sphere reaches",
                    [](GameObject& g) {
                        // The probe reaches down to 2.2 - 0.75 = 1.45, just inside the scaled
                        // radius of 1.5. The case after it reaches down to 1.55 and must miss.
                        g.transform().SetLocalScale(glm::vec3(1.0f, 3.0f, 1.0f));
                        g.AddComponent<SphereCollider>();
                    },
                    glm::vec3(0.0f, 2.2f, 0.0f), 0.75f, true},
        OverlapCase{"scaled sphere misses",
                    [](GameObject& g) {
                        g.transform().SetLocalScale(glm::vec3(1.0f, 3.0f, 1.0f));
                        g.AddComponent<SphereCollider>();
                    },
                    glm::vec3(0.0f, 2.3f, 0.0f), 0.75f, false},
        // Capsule of height 4 and radius 0.5 along Y: cap centres at y = +-1.5.
        OverlapCase{"capsule end", [](GameObject& g) { g.AddComponent<CapsuleCollider>().SetHeight(4.0f); },
                    glm::vec3(0.0f, 2.3f, 0.0f), 0.35f, true},
        OverlapCase{"capsule side", [](GameObject& g) { g.AddComponent<CapsuleCollider>().SetHeight(4.0f); },
                    glm::vec3(0.9f, 0.0f, 0.0f), 0.35f, false},
        OverlapCase{"capsule along X",
                    [](GameObject& g) {
                        // The tip lies at 1.5 + 0.5 = 2 and the probe reaches in to 1.95. Had the
                        // capsule stayed along Y, its side would end at x = 0.5 and the probe
                        // would find nothing.
                        auto& c = g.AddComponent<CapsuleCollider>();
                        c.SetHeight(4.0f);
                        c.SetDirection(CapsuleDirection::X);
                    },
                    glm::vec3(2.3f, 0.0f, 0.0f), 0.35f, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& param) {
        std::string n = param.param.name;
        // GoogleTest does not accept spaces in parameterised test names, so they become
        // underscores.
        for (char& ch : n) {
            if (ch == ' ') ch = '_';
        }
        return n;
    });

TEST_F(PhysicsTest, OverlapSphereListsCollidersInCreationOrder) {
    // Created in an order unrelated to position; re-enabling one must not move it in the list.
    GameObject& c = Box("c", glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.5f), BodyKind::Kinematic);
    GameObject& a = Box("a", glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(0.5f), BodyKind::Static);
    // Gravity is switched off so that the dynamic box stays at the origin during the step.
    Box("b", glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.5f), BodyKind::Dynamic).GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(1);
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0.0f), 2.0f)), (std::vector<std::string>{"c", "a", "b"}));
    // One is removed through its object and the other through its component; both must get their
    // old place back when they return.
    a.SetActive(false);
    c.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0.0f), 2.0f)), (std::vector<std::string>{"b"}));
    a.SetActive(true);
    c.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0.0f), 2.0f)), (std::vector<std::string>{"c", "a", "b"}));
    Destroy(a);
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0.0f), 2.0f)), (std::vector<std::string>{"c", "b"}))
        << "an object marked for destruction is no longer found";
}

// The parameter picks the way of destruction: true destroys at once, false marks the object and
// leaves the removal for later.
class DestroyInCallbackTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyInCallbackTest, DestroyingInsideOwnCollisionEnterIsSafe) {
    const bool immediately = GetParam();
    Ground();
    // Three boxes land in the same step; the middle one destroys itself, the last one the ground.
    std::vector<Handle<GameObject>> boxes;
    // These are raw pointers, so logs[1] may not be used once its box has been destroyed; the
    // checks below read just 0 and 2.
    std::vector<ContactRecorder*> logs;
    for (int i = 0; i < 3; ++i) {
        // Equal heights make the boxes land in the same step, and a spacing of 2 m keeps the 1 m
        // boxes from touching one another.
        GameObject& b = Box("box" + std::to_string(i), glm::vec3(2.0f * i, 1.0f, 0.0f), glm::vec3(1.0f),
                            BodyKind::Dynamic);
        logs.push_back(&b.AddComponent<ContactRecorder>());
        b.AddComponent<ContactRecorder>();  // a second listener on the same object
        boxes.emplace_back(b);
    }
    logs[1]->onCollisionEnter = [immediately](ContactRecorder& self, const Collision&) {
        if (immediately) {
            Engine::Current().DestroyNow(self.gameObject());
        } else {
            Destroy(self.gameObject());
        }
    };
    Step(40);
    EXPECT_FALSE(boxes[1]) << "destroyed";
    // The neighbours' enters belong to the same step as the destruction, so they must be neither
    // lost nor delivered twice.
    EXPECT_EQ(logs[0]->Count("CollisionEnter"), 1);
    EXPECT_EQ(logs[2]->Count("CollisionEnter"), 1);
    EXPECT_NEAR(boxes[0]->transform().position().y, 0.5f, 0.02f);
    Step(20);
    EXPECT_EQ(logs[0]->Count("CollisionEnter"), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, DestroyInCallbackTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("DestroyNow") : std::string("Destroy");
                         });

TEST_F(PhysicsTest, DestroyingTheOtherObjectInCallbackDropsItsRemainingEvents) {
    GameObject& ground = Ground();
    GameObject& box = Box("box", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic);
    std::vector<std::string> heard;
    // Both sides get a copy of this lambda, and both copies write to the same list. Whichever is
    // called first removes the other.
    auto destroyOther = [&heard](ContactRecorder& self, const Collision& c) {
        heard.push_back(self.gameObject().name);
        Destroy(c.gameObject);
    };
    ground.AddComponent<ContactRecorder>().onCollisionEnter = destroyOther;
    box.AddComponent<ContactRecorder>().onCollisionEnter = destroyOther;
    Handle<GameObject> groundHandle(ground);
    Handle<GameObject> boxHandle(box);
    Step(40);
    // The box registered last, so the ground hears first and destroys the box; the box, marked
    // for destruction, hears nothing more.
    EXPECT_EQ(heard, (std::vector<std::string>{"ground"}));
    EXPECT_FALSE(boxHandle);
    // The ground survives because the box's own handler, which would have destroyed it, never ran.
    EXPECT_TRUE(groundHandle);
}

TEST_F(PhysicsTest, DynamicBodyUnderMovingParentWritesWorldPose) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition(glm::vec3(10.0f, 0.0f, 5.0f));
    // Turn, scale and offset together make local and world values clearly different, so writing a
    // world pose into the local one would be noticed.
    parent.transform().SetRotation(math::Euler(0.0f, 90.0f, 0.0f));
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    GameObject& ball = GameObject::Create("ball", &parent.transform());
    ball.transform().SetLocalPosition(glm::vec3(1.0f, 5.0f, 0.0f));
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    const glm::vec3 start = ball.transform().position();
    const glm::quat turn = ball.transform().rotation();
    rb.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    Step(50);
    // Fifty steps at 1 m/s make 1 m along the world X axis; neither the parent's turn nor its
    // scale of 2 may affect that.
    const glm::vec3 expected = start + glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(glm::distance(ball.transform().position(), expected), 0.0f, 1e-3f);
    EXPECT_NEAR(math::Angle(ball.transform().rotation(), turn), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(rb.position(), expected), 0.0f, 1e-3f);

    // Moving the parent carries the body along, then the simulation goes on from there.
    parent.transform().SetPosition(parent.transform().position() + glm::vec3(0.0f, 0.0f, 3.0f));
    Step(1);
    // The 3 m come from the parent and the extra 0.02 m from the one step simulated after the
    // move.
    EXPECT_NEAR(glm::distance(ball.transform().position(), expected + glm::vec3(kStep, 0.0f, 3.0f)), 0.0f, 1e-3f);
    // Being carried by the parent changes the position and adds nothing to the velocity.
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovingStaticColliderMovesItForQueriesAndContacts) {
    GameObject& platform = Box("platform", glm::vec3(0.0f), glm::vec3(4.0f, 1.0f, 4.0f), BodyKind::Static);
    GameObject& box = Box("box", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic);
    Step(150);
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());

    platform.transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    // Hands the changed transform to the physics world at once, so the queries below need no step
    // in between.
    Physics::SyncTransforms();
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(10.0f, 0.0f, 0.0f), 0.5f)), (std::vector<std::string>{"platform"}));
    // The sphere reaches up to y = 0.3. That is inside the platform's old place, which ended at
    // 0.5, yet below the box that still hangs there.
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(0.0f, -0.2f, 0.0f), 0.5f).empty());
    // The box that rested on it is woken and falls.
    Step(30);
    // In 0.6 s the box drops about 1.8 m from y = 1. Had it slept on, it would still be at 1.
    EXPECT_LT(box.transform().position().y, 0.0f);

    // Without SyncTransforms the move is picked up by the next step.
    platform.transform().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    Step(1);
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(20.0f, 0.0f, 0.0f), 0.5f)), (std::vector<std::string>{"platform"}));
}

TEST_F(PhysicsTest, KinematicBodyMovedByTransformPushesDynamicBody) {
    Ground();
    GameObject& pusher = Box("pusher", glm::vec3(-2.0f, 0.5f, 0.0f), glm::vec3(1.0f), BodyKind::Kinematic);
    GameObject& crate = Box("crate", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic);
    Step(150);
    ASSERT_TRUE(crate.GetComponent<Rigidbody>()->IsSleeping());
    for (int i = 0; i < 50; ++i) {
        // Small moves of 0.06 m with a step after each act as a steady 3 m/s push; one jump of 3 m
        // would put the pusher past the crate. Fifty of them take it from x = -2 to x = 1.
        pusher.transform().SetPosition(pusher.transform().position() + glm::vec3(3.0f * kStep, 0.0f, 0.0f));
        Step(1);
    }
    // The pusher's front face ends at x = 1.5, so a crate pushed ahead of it is centred at about 2
    // or beyond.
    EXPECT_GT(crate.transform().position().x, 1.0f);
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f) << "kinematic bodies follow their transform";
    // Once it stops it rests again and reports no motion.
    Step(2);
    EXPECT_TRUE(pusher.GetComponent<Rigidbody>()->IsSleeping());
    // A speed derived from the transform's movement has to drop back to exactly zero when the
    // transform stops changing.
    EXPECT_EQ(pusher.GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, RigidbodyAddedLaterTakesOverStaticColliderAndItsCentre) {
    Ground();
    // A static collider with its shape 1 m above the object's origin.
    GameObject& crate = Box("crate", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(1.0f), BodyKind::Static);
    crate.GetComponent<BoxCollider>()->SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
    Step(10);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f);
    // As long as there is no Rigidbody the collider belongs to none, and the object hangs in the
    // air.
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);

    auto& rb = crate.AddComponent<Rigidbody>();
    // The existing collider is taken over as soon as the body is added, before any step.
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
    Step(150);
    // The shape rests on the ground (its centre at 0.5), so the object sits 1 m lower.
    EXPECT_NEAR(crate.transform().position().y, -0.5f, 0.02f);
    // The centre of mass follows the shape, not the object's origin: -0.5 + 1 = 0.5. The body's
    // position below still refers to the origin.
    EXPECT_NEAR(rb.worldCenterOfMass().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb.position().y, -0.5f, 0.02f);
}

TEST_F(PhysicsTest, RestingKinematicPartsStayAsleep) {
    Ground();
    for (int i = 0; i < 50; ++i) {
        // Lays out five columns and ten rows with touching faces. Part 7, for example, lands at x
        // = 7 % 5 = 2 and y = 0.5 + 7 / 5 = 1.5.
        Box("part" + std::to_string(i), glm::vec3(static_cast<float>(i % 5), 0.5f + static_cast<float>(i / 5), 0.0f),
            glm::vec3(1.0f), BodyKind::Kinematic, Layer("BuildingPart"));
    }
    Step(2);
    auto& world = engine().system<PhysicsWorld>();
    // The ground is not counted, as it has no Rigidbody.
    EXPECT_EQ(world.bodyCount(), 50u);
    // Touching neighbours must not wake one another, so a whole wall at rest leaves nothing awake.
    EXPECT_EQ(world.awakeBodyCount(), 0u);
}

TEST_F(PhysicsTest, CollidersOnChildObjectsFormACompound) {
    GameObject& ground = Ground(Layer("Ground"));
    GameObject& body = Box("body", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(1.0f), BodyKind::Dynamic);
    auto& bodyLog = body.AddComponent<ContactRecorder>();
    GameObject& leg = GameObject::Create("leg", &body.transform());
    // The leg is 1 m tall and centred 1 m below the body, so its bottom is 1.5 m under the body's
    // centre.
    leg.transform().SetLocalPosition(glm::vec3(0.0f, -1.0f, 0.0f));
    auto& legCollider = leg.AddComponent<BoxCollider>();
    legCollider.SetSize(glm::vec3(0.5f, 1.0f, 0.5f));
    // The leg has no Rigidbody of its own; its collider joins the one on the parent object.
    EXPECT_EQ(legCollider.attachedRigidbody(), body.GetComponent<Rigidbody>());
    EXPECT_EQ(ground.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    Step(150);
    // Rests on the leg: its bottom at 0, so the body's centre is 1.5 up.
    EXPECT_NEAR(body.transform().position().y, 1.5f, 0.03f);
    ASSERT_GE(bodyLog.entries.size(), 1u);
    EXPECT_EQ(bodyLog.entries[0].kind, "CollisionEnter");
    // The leg is what touches the ground, yet the event reaches the recorder on the object that
    // holds the body.
    EXPECT_EQ(bodyLog.entries[0].other, "ground");
    // The body's own box starts at y = 1, so a small probe at 0.5 can meet the leg alone. This
    // also shows that colliders of one compound are reported separately.
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0.0f, 0.5f, 0.0f), 0.1f)), (std::vector<std::string>{"leg"}));

    // Taking the body away leaves the leg as a static collider where it stands.
    Destroy(body.GetComponent<Rigidbody>());
    // The removal is not finished at the Destroy call; this tick completes it.
    Tick(1, kStep);
    EXPECT_EQ(legCollider.attachedRigidbody(), nullptr);
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0.0f, 0.5f, 0.0f), 0.1f)), (std::vector<std::string>{"leg"}));
}

TEST_F(PhysicsTest, BombTriggerOnPartsFindsAndLoosensThem) {
    // A bomb (dynamic body, trigger only) falls onto a stack of kinematic parts; its first
    // trigger contact blows up everything near.
    const uint32_t targets = LayerMask::GetMask({"BuildingPart", "Ground"});
    Ground(Layer("Ground"));
    std::vector<Handle<GameObject>> parts;
    for (int y = 0; y < 3; ++y) {
        parts.emplace_back(Box("part" + std::to_string(y), glm::vec3(0.0f, 0.5f + static_cast<float>(y), 0.0f),
                               glm::vec3(1.0f), BodyKind::Kinematic, Layer("BuildingPart")));
    }
    GameObject& bomb = GameObject::Create("bomb");
    bomb.SetLayer(Layer("Bomb"));
    bomb.transform().SetPosition(glm::vec3(0.0f, 6.0f, 0.0f));
    auto& volume = bomb.AddComponent<SphereCollider>();
    volume.SetRadius(0.3f);
    volume.SetIsTrigger(true);
    bomb.AddComponent<Rigidbody>();
    auto& bombLog = bomb.AddComponent<ContactRecorder>();
    std::vector<std::string> blasted;
    bombLog.onTriggerEnter = [&](ContactRecorder& self, Collider& other) {
        // Turns the other object's layer into its mask bit and leaves if that bit is not among the
        // targets.
        if (!(targets & (1u << other.gameObject().layer()))) return;
        const glm::vec3 at = self.transform().position();
        // At first touch the bomb's centre is at most 3.3 and, at about 0.15 m per step, not much
        // under 3.15. A radius of 1.6 then reaches down to roughly 1.55 to 1.7: into part1, whose
        // top is at 2, and not to part0, whose top is at 1.
        for (Collider* c : Physics::OverlapSphere(at, 1.6f, targets)) {
            blasted.push_back(c->gameObject().name);
            // The mask also admits the ground, which has no body to loosen.
            if (auto* rb = c->attachedRigidbody()) {
                // Kinematic mode is left first and the velocity set afterwards, the same order
                // that the velocity test above relies on.
                rb->SetIsKinematic(false);
                // Thrown outward and never downward, as the game's parts are.
                const glm::vec3 d = glm::normalize(c->transform().position() - at + glm::vec3(0.3f, 0.0f, 0.0f));
                rb->SetVelocity(glm::vec3(d.x, std::abs(d.y), d.z) * 5.0f);
            }
        }
        // Deactivating the bomb inside its own callback ends its events, which is why a single
        // enter is counted after the full run.
        self.gameObject().SetActive(false);
    };
    Step(100);
    EXPECT_EQ(bombLog.Count("TriggerEnter"), 1);
    // Listed in creation order, as the query returns them, rather than by distance from the bomb.
    EXPECT_EQ(blasted, (std::vector<std::string>{"part1", "part2"}));
    EXPECT_FALSE(parts[1]->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(parts[0]->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_GT(glm::distance(parts[2]->transform().position(), glm::vec3(0.0f, 2.5f, 0.0f)), 1.0f);
}

TEST_F(PhysicsTest, RaycastHitsNearestOnMask) {
    Ground(Layer("Ground"));
    GameObject& roof = Box("roof", glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(2.0f, 0.5f, 2.0f), BodyKind::Kinematic,
                           Layer("BuildingPart"));
    GameObject& zone = Box("zone", glm::vec3(0.0f, 8.0f, 0.0f), glm::vec3(2.0f), BodyKind::Static);
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    RaycastHit hit;
    // Triggers count as hits by default, so the zone, whose top is at y = 9, stops the ray before
    // the roof.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "zone");
    // The direction has length 2 on purpose. The distance must still come out in metres, 20 - 5.25
    // = 14.75, and not be halved.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f, -2.0f, 0.0f), 100.0f, LayerMask::Everything,
                                 hit, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "roof");
    EXPECT_EQ(hit.rigidbody, roof.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 14.75f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 5.25f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // With the mask set to the ground alone, the ray passes both the zone and the roof.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 100.0f,
                                 LayerMask::GetMask({"Ground"}), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "ground");
    // Ten metres end at y = 10, above everything in the scene.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 10.0f,
                                  LayerMask::GetMask({"Ground"}), hit));
    // A miss has to clear the result, or the ground from the previous hit would still be in it.
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(PhysicsTest, ExplosionForceFallsOffWithDistance) {
    // Small bodies without gravity, so the explosion is the one thing that gives them speed.
    auto make = [](const std::string& name, glm::vec3 at) -> Rigidbody& {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        go.AddComponent<SphereCollider>().SetRadius(0.1f);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        return rb;
    };
    Rigidbody& near = make("near", glm::vec3(1.0f, 0.0f, 0.0f));
    Rigidbody& far = make("far", glm::vec3(0.0f, 0.0f, 3.0f));
    Rigidbody& outside = make("outside", glm::vec3(-5.0f, 0.0f, 0.0f));
    for (Rigidbody* rb : {&near, &far, &outside}) {
        // The push falls off linearly from 8 at the centre to 0 at radius 4. At 1 m it is 8 * (1 -
        // 1/4) = 6, at 3 m it is 8 * (1 - 3/4) = 2, and at 5 m nothing. The velocities are read
        // without a step in between.
        rb->AddExplosionForce(8.0f, glm::vec3(0.0f), 4.0f, 0.0f, ForceMode::VelocityChange);
    }
    EXPECT_NEAR(glm::distance(near.velocity(), glm::vec3(6.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(far.velocity(), glm::vec3(0.0f, 0.0f, 2.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(outside.velocity(), glm::vec3(0.0f));
    // The upwards modifier moves the apparent centre down, so the push also lifts.
    far.AddExplosionForce(8.0f, glm::vec3(0.0f), 0.0f, 3.0f, ForceMode::VelocityChange);
    // The apparent centre moves to y = -3 while the body is at z = 3, so the push points up at 45
    // degrees. At full strength, with radius 0 giving no falloff, the lift is 8 * 0.707 = 5.66.
    EXPECT_GT(far.velocity().y, 5.0f);
}

// Same scene, same steps: the same numbers, in a fresh engine each time.
std::vector<float> RunPile() {
    // Comes first because the objects created below need a running engine, and as the first local
    // it is destroyed after the handles declared later.
    engine::Engine e;
    // A fixed seed gives both runs the same random sequence, whatever draws from it.
    Random::InitState(7);
    auto box = [](glm::vec3 at) {
        GameObject& go = GameObject::Create("b");
        go.transform().SetPosition(at);
        // The tilt depends on the position, so neighbours lean differently and the pile topples
        // instead of stacking neatly. The first box, at x = 0 and z = 0, stays upright.
        go.transform().SetRotation(math::Euler(at.x * 10.0f, at.z * 7.0f, 0.0f));
        go.AddComponent<BoxCollider>();
        go.AddComponent<Rigidbody>();
        return Handle<GameObject>(go);
    };
    GameObject& ground = GameObject::Create("ground");
    ground.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground.AddComponent<BoxCollider>().SetSize(glm::vec3(20.0f, 1.0f, 20.0f));
    std::vector<Handle<GameObject>> boxes;
    for (int i = 0; i < 20; ++i) {
        // Heights rise by 1.1 m per box while x and z cycle through small offsets. Box 7, for
        // example, starts at x = 0.4, y = 8.7 and z = 0.3.
        boxes.push_back(box(glm::vec3(static_cast<float>(i % 3) * 0.4f, 1.0f + static_cast<float>(i) * 1.1f,
                                      static_cast<float>(i % 2) * 0.3f)));
    }
    // Three seconds, ticked on the engine directly since there is no fixture here to do it.
    for (int i = 0; i < 150; ++i) e.Tick(kStep);
    std::vector<float> out;
    for (auto& b : boxes) {
        const glm::vec3 p = b->transform().position();
        const glm::quat q = b->transform().rotation();
        // Seven numbers per box, position then rotation, which makes 140 for the 20 boxes.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

// A plain TEST, because the function it calls sets up and tears down an engine of its own for each
// run.
TEST(PhysicsDeterminism, SameStepsGiveSameResults) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    // Stops the test on unequal lengths, since the loop below indexes both lists by the first
    // one's size.
    ASSERT_EQ(first.size(), second.size());
    // Exact equality on purpose: a tolerance would hide small differences that grow with more
    // steps.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
    // The pile really moved: the boxes tumbled off one another.
    EXPECT_NE(first[0], 0.0f);
}

}  // namespace
