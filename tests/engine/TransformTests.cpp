/*
 * Checks transforms against hand-worked poses: Euler conventions, parenting with and without a
 * kept world pose, look-at, moves, turns, and the counter that marks changed world values. A test
 * creates game objects in the engine its fixture provides, sets local or world values and reads
 * the derived ones back. Vectors are compared with a tolerance because rotations round, while
 * parents, child order and the counter are compared exactly.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = testsupport::EngineTest;

// Positive yaw turns forward towards +x and positive pitch tips it down, so a pitch of -30 gives y
// = sin 30 = 0.5 and z = cos 30 = 0.866. Angles read back wrap into [0, 360): -90 becomes 270 and
// 735 becomes 15.
TEST_F(TransformTest, EulerConventionsAndReadBackInZeroTo360) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 readBack;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 90, 0}},
        {{0, -90, 0}, {-1, 0, 0}, {0, 270, 0}},
        {{90, 0, 0}, {0, -1, 0}, {90, 0, 0}},
        {{-30, 0, 0}, {0, 0.5f, 0.8660254f}, {330, 0, 0}},
        {{0, 0, 45}, {0, 0, 1}, {0, 0, 45}},
        {{10, 20, 30}, math::Euler(10, 20, 30) * glm::vec3(0, 0, 1), {10, 20, 30}},
        {{0, 720 + 15, 0}, math::Euler(0, 15, 0) * glm::vec3(0, 0, 1), {0, 15, 0}},
    };
    auto& go = GameObject::Create("t");
    for (const auto& c : cases) {
        go.transform().SetLocalEulerAngles(c.euler);
        ExpectNear(go.transform().forward(), c.forward);
        // Angles are in degrees, so the same rounding error shows up larger here than in a unit
        // vector; hence the wider tolerance.
        ExpectNear(go.transform().localEulerAngles(), c.readBack, 1e-2f);
        glm::vec3 e = go.transform().localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST_F(TransformTest, RightIsUpCrossForward) {
    auto& go = GameObject::Create("t");
    go.transform().SetLocalEulerAngles({12, 34, 56});
    auto& t = go.transform();
    // The order of the operands matters: with y up and z forward, y cross z is +x, and swapped it
    // would be -x.
    ExpectNear(glm::cross(t.up(), t.forward()), t.right());
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    auto& parent = GameObject::Create("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& a = GameObject::Create("a");
    a.transform().SetPosition({10, 0, 5});
    a.transform().SetParent(&parent.transform(), true);
    ExpectNear(a.transform().position(), {10, 0, 5});
    // The world offset from the parent is (0, 0, 5). Under a yaw of 90 world +z is the parent's
    // local -x, and the parent's scale of 2 halves it, giving -2.5.
    ExpectNear(a.transform().localPosition(), {-2.5f, 0, 0});
    ExpectNear(a.transform().lossyScale(), {1, 1, 1});

    auto& b = GameObject::Create("b");
    b.transform().SetLocalPosition({0, 0, 1});
    b.transform().SetParent(&parent.transform(), false);
    ExpectNear(b.transform().localPosition(), {0, 0, 1});
    // With the local values kept, (0, 0, 1) is scaled to 2, turned onto +x and added to the
    // parent's 10.
    ExpectNear(b.transform().position(), {12, 0, 0});

    // Moving the parent moves the children's world values.
    parent.transform().Translate({0, 3, 0}, Space::World);
    ExpectNear(a.transform().position(), {10, 3, 5});
    EXPECT_EQ(parent.transform().childCount(), 2);
    EXPECT_EQ(parent.transform().GetChild(1), &b.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
}

TEST_F(TransformTest, ParentingUnderOwnChildIsRefused) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b", &a.transform());
    // b already sits below a, so this would close a cycle; a keeps its null parent and an error is
    // logged.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_FALSE(log().errors().empty());
}

TEST_F(TransformTest, LookAtRotateTranslateAndPointConversions) {
    auto& go = GameObject::Create("t");
    auto& t = go.transform();
    t.SetPosition({1, 2, 3});
    t.LookAt(glm::vec3(1, 2, 13));
    ExpectNear(t.forward(), {0, 0, 1});
    t.LookAt(glm::vec3(11, 2, 3));
    ExpectNear(t.forward(), {1, 0, 0});
    t.Translate({0, 0, 2});  // along its own forward
    ExpectNear(t.position(), {3, 2, 3});
    t.Rotate({0, 90, 0});
    // The turn adds to the present yaw of 90, so forward goes from +x to -z.
    ExpectNear(t.forward(), {0, 0, -1});
    glm::vec3 p{0.5f, -1.0f, 4.0f};
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
}

TEST_F(TransformTest, WorldVersionChangesForDescendants) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b", &a.transform());
    // Only the parent is changed below, yet the child's counter must differ too, or code that
    // caches by it would keep a stale world pose.
    uint64_t before = b.transform().worldVersion();
    a.transform().SetLocalPosition({1, 0, 0});
    EXPECT_NE(b.transform().worldVersion(), before);
    ExpectNear(b.transform().position(), {1, 0, 0});
}

}  // namespace
