// Colliders of the same kind and size share one collision shape; nothing a caller sees may depend
// on that. The simulation and the ray (both read Bullet's shapes) show each collider's own size.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// Records the name of the other object in each contact that begins, in order and as a copy, so a
// test can compare the whole list.
class CollisionLog : public Component {
public:
    std::vector<std::string> enters;
    void OnCollisionEnter(const Collision& c) override { enters.push_back(c.gameObject->name); }
};

class SharedShapeTest : public testsupport::EngineTest {
protected:
    void Step(int steps = 1) { Tick(steps, kStep); }
    PhysicsWorld& world() { return engine().system<PhysicsWorld>(); }

    // The position is in world space even under a parent, and the size goes to the collider while
    // the scale is left alone. Without a body of its own, a box under an object with a Rigidbody
    // becomes part of that body.
    static GameObject& Box(const std::string& name, const glm::vec3& at, const glm::vec3& size, bool body,
                           Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize(size);
        if (body) go.AddComponent<Rigidbody>();
        return go;
    }
    static GameObject& Ground() { return Box("ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f), false); }
    // Height of the first surface under (x, z), seen by a ray from above.
    static float TopAt(float x, float z) {
        RaycastHit hit;
        // The ray ends at y -20, so the -100 returned for a miss cannot be mistaken for a real
        // surface.
        if (!Physics::Raycast(glm::vec3(x, 20.0f, z), glm::vec3(0.0f, -1.0f, 0.0f), hit, 40.0f)) return -100.0f;
        return hit.point.y;
    }
};

// How the first of two equal boxes is resized.
enum class Resize { SetSize, ParentScale, OwnScale };

struct ResizeCase {
    const char* name;
    Resize how;
};

class SharedShapeResizeTest : public SharedShapeTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(SharedShapeResizeTest, ResizingOneOfTwoEqualBoxesLeavesTheOtherItsSize) {
    Ground();
    GameObject& holder = GameObject::Create("holder");
    // Only a is under the holder, so scaling the holder cannot reach b.
    GameObject& a = Box("a", glm::vec3(-3.0f, 0.5f, 0.0f), glm::vec3(1.0f), true, &holder.transform());
    GameObject& b = Box("b", glm::vec3(3.0f, 0.5f, 0.0f), glm::vec3(1.0f), true);
    Step(30);
    const size_t before = world().shapeCount();
    EXPECT_EQ(before, 2u) << "the ground and one box shared by both";

    // Each way turns a into a cube with side 2, so the same checks fit all three.
    switch (GetParam().how) {
        case Resize::SetSize:
            a.GetComponent<BoxCollider>()->SetSize(glm::vec3(2.0f));
            break;
        case Resize::ParentScale:
            // Moves with the parent too; only the size matters here.
            holder.transform().SetLocalScale(glm::vec3(2.0f));
            // Scaling the holder about the origin also took a from (-3, 0.5, 0) to (-6, 1, 0).
            // This puts it back at x -3, where the ray looks, with its bottom face on the ground.
            a.transform().SetPosition(glm::vec3(-3.0f, 1.0f, 0.0f));
            break;
        case Resize::OwnScale:
            a.transform().SetLocalScale(glm::vec3(2.0f));
            break;
    }
    // With SetSize and OwnScale the centre is still near y 0.5 while the half height is now 1, so
    // the box starts sunk into the ground and needs these steps to be pushed up to y 1.
    Step(100);
    // The ground, the unit cube that b still uses and the new cube of a.
    EXPECT_EQ(world().shapeCount(), 3u);
    EXPECT_NEAR(a.transform().position().y, 1.0f, 0.03f) << "a rests on its new size";
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.03f) << "b keeps its own size";
    EXPECT_NEAR(TopAt(-3.0f, 0.0f), 2.0f, 0.05f);
    EXPECT_NEAR(TopAt(3.0f, 0.0f), 1.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ways, SharedShapeResizeTest,
                         ::testing::Values(ResizeCase{"SetSize", Resize::SetSize},
                                           ResizeCase{"ParentScale", Resize::ParentScale},
                                           ResizeCase{"OwnScale", Resize::OwnScale}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SharedShapeTest, SharedShapeGoesWithItsLastUserAndComesBackForANewOne) {
    Ground();
    std::vector<Handle<GameObject>> boxes;
    // The boxes stand at x 0, 2 and 4 with gaps of 0.7, and at half their height of 1.3, so they
    // start on the ground without touching each other.
    for (int i = 0; i < 3; ++i) boxes.emplace_back(Box("b", glm::vec3(2.0f * static_cast<float>(i), 0.65f, 0.0f), glm::vec3(1.3f), true));
    Step(1);
    EXPECT_EQ(world().shapeCount(), 2u);
    Destroy(boxes[0].Get());
    // The first box went as a whole object and this one loses only its collider; either way one
    // user of the shape has to be given up.
    Destroy(boxes[1].Get()->GetComponent<BoxCollider>());
    Step(2);
    EXPECT_EQ(world().shapeCount(), 2u) << "still used by the third box";
    EXPECT_NEAR(TopAt(4.0f, 0.0f), 1.3f, 0.05f);
    Destroy(boxes[2].Get());
    Step(2);
    EXPECT_EQ(world().shapeCount(), 1u) << "only the ground's";

    // Same size as before, but its shape was dropped with the last user. Landing at y 0.65 shows
    // that the new shape works in the simulation and is not merely counted.
    GameObject& again = Box("again", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(1.3f), true);
    Step(120);
    EXPECT_EQ(world().shapeCount(), 2u);
    EXPECT_NEAR(again.transform().position().y, 0.65f, 0.03f);
}

TEST_F(SharedShapeTest, CompoundOfEqualChildrenKeepsEachChildWhenOneIsResizedOrRemoved) {
    Ground();
    GameObject& body = GameObject::Create("body");
    body.transform().SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    auto& log = body.AddComponent<CollisionLog>();
    auto& rb = body.AddComponent<Rigidbody>();
    // The children have no Rigidbody, so both colliders belong to the body above them, at 1 to
    // either side of its centre. That is also why the log on the body hears of their contacts.
    GameObject& left = Box("left", glm::vec3(-1.0f, 2.0f, 0.0f), glm::vec3(1.0f), false, &body.transform());
    GameObject& right = Box("right", glm::vec3(1.0f, 2.0f, 0.0f), glm::vec3(1.0f), false, &body.transform());
    Step(100);
    EXPECT_EQ(world().shapeCount(), 2u) << "both children on one shape";
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(TopAt(-1.0f, 0.0f), 1.0f, 0.05f);
    EXPECT_NEAR(TopAt(1.0f, 0.0f), 1.0f, 0.05f);
    EXPECT_EQ(log.enters, (std::vector<std::string>{"ground", "ground"})) << "one per child";

    // Flatter, so the body stays level: the right child sits lower, the left keeps its size.
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
    // The left child still holds the body at y 0.5, so the flat one hangs clear of the ground from
    // y 0.25 to 0.75.
    right.GetComponent<BoxCollider>()->SetSize(glm::vec3(1.0f, 0.5f, 1.0f));
    Step(100);
    EXPECT_EQ(world().shapeCount(), 3u);
    EXPECT_NEAR(TopAt(-1.0f, 0.0f), 1.0f, 0.05f);
    EXPECT_NEAR(TopAt(1.0f, 0.0f), 0.75f, 0.05f);

    // Without the left child nothing holds the body at y 0.5. It sinks by 0.25 until the flat
    // child touches the ground, with its top at 0.5.
    Destroy(left.GetComponent<BoxCollider>());
    Step(100);
    EXPECT_EQ(world().shapeCount(), 2u) << "the unit box went with its last child";
    EXPECT_LT(TopAt(-1.0f, 0.0f), 0.05f) << "only the ground under the removed child";
    EXPECT_NEAR(TopAt(1.0f, 0.0f), 0.5f, 0.05f) << "the flat child now rests on the ground";
}

TEST_F(SharedShapeTest, PartLoosenedAfterLongRestMovesAndReportsItsContact) {
    Ground();
    // A resting building and a box asleep on its roof: none of them is walked while they rest.
    std::vector<Handle<GameObject>> parts;
    // Centres at y 0.5 to 3.5 put the roof at y 4, so the roof box with half height 0.3 starts in
    // place at 4.3.
    for (int y = 0; y < 4; ++y) {
        GameObject& part = Box("part" + std::to_string(y), glm::vec3(5.0f, 0.5f + static_cast<float>(y), 0.0f),
                               glm::vec3(1.0f), true);
        part.GetComponent<Rigidbody>()->SetIsKinematic(true);
        parts.emplace_back(part);
    }
    GameObject& roofBox = Box("roofBox", glm::vec3(5.0f, 4.3f, 0.0f), glm::vec3(0.6f), true);
    // A part held up in the air on its own, to be loosened.
    GameObject& loose = Box("loose", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(1.0f), true);
    loose.GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto& log = loose.AddComponent<CollisionLog>();
    Step(200);
    EXPECT_TRUE(roofBox.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(world().awakeBodyCount(), 0u);

    // The body has not moved or been counted as awake so far. The switch alone must get it
    // simulated, its pose written to the transform and its contact reported.
    loose.GetComponent<Rigidbody>()->SetIsKinematic(false);
    Step(100);
    EXPECT_NEAR(loose.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(log.enters, (std::vector<std::string>{"ground"}));
    EXPECT_NEAR(loose.GetComponent<Rigidbody>()->position().y, loose.transform().position().y, 1e-4f);
    EXPECT_NEAR(roofBox.transform().position().y, 4.3f, 0.02f) << "the far box slept on";
}

TEST_F(SharedShapeTest, SleepingBodyWokenByABlastWritesItsPose) {
    Ground();
    GameObject& box = Box("box", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), true);
    GameObject& other = Box("other", glm::vec3(6.0f, 0.5f, 0.0f), glm::vec3(1.0f), true);
    auto& rb = *box.GetComponent<Rigidbody>();
    Step(200);
    ASSERT_TRUE(rb.IsSleeping());
    ASSERT_TRUE(other.GetComponent<Rigidbody>()->IsSleeping());

    // The blast is centred at the foot of the box on its -x side, so the box is thrown towards +x
    // and upwards, while the one at x 6 must stay put.
    rb.AddExplosionForce(10.0f, glm::vec3(-1.0f, 0.0f, 0.0f), 5.0f, 1.0f, ForceMode::VelocityChange);
    Step(10);
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_GT(box.transform().position().x, 0.5f);
    EXPECT_GT(box.transform().position().y, 0.6f);
    EXPECT_NEAR(glm::distance(box.transform().position(), rb.position()), 0.0f, 1e-4f);
    // Queries see it where it flew.
    const std::vector<Collider*> found = Physics::OverlapSphere(box.transform().position(), 0.1f);
    // Must hold before the first entry is read. The small sphere lies well inside the box, so
    // nothing else should be found.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &box);
    EXPECT_NEAR(other.transform().position().x, 6.0f, 1e-4f);
}

}  // namespace

namespace {

// Writing a parent's pose also carries its children's transforms along. If the child were written
// first, the parent's fall in the same step would drag it off its body's pose, so parents have to
// be written before their children.
TEST_F(SharedShapeTest, BodyMovedUnderAnotherFallingBodyStillWritesItsOwnPose) {
    // The child's body comes first in the world; only its new depth puts its parent's write first.
    GameObject& child = Box("child", glm::vec3(3.0f, 6.0f, 0.0f), glm::vec3(0.5f), true);
    GameObject& parent = Box("parent", glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(1.0f), true);
    auto& childBody = *child.GetComponent<Rigidbody>();
    // Without gravity the child's body keeps its height while the parent falls, so a transform
    // wrongly carried along shows up as a distance between the two.
    childBody.SetUseGravity(false);
    Step(5);
    EXPECT_NEAR(glm::distance(child.transform().position(), childBody.position()), 0.0f, 1e-4f);

    child.transform().SetParent(&parent.transform());
    childBody.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    Step(10);
    EXPECT_NEAR(glm::distance(child.transform().position(), childBody.position()), 0.0f, 1e-4f)
        << "the parent's fall carried the child's transform after it was written";
    EXPECT_NEAR(parent.transform().position().y, parent.GetComponent<Rigidbody>()->position().y, 1e-4f);
}

}  // namespace
