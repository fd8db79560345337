/*
 * Checks a camera's conversions between world, viewport and screen space, the rays it casts, its
 * matrices, its aspect ratio and the choice of the main camera. Test points are built from the
 * camera's own right, up and forward axes, so the expected depth is known before any conversion.
 * Conversions are then compared with each other, with hand-computed pixels and with the projection
 * and view matrices. The expected pixels rely on the fixture's 1080 by 1920 screen.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class RenderCameraTest : public testsupport::EngineTest {
protected:
    // The returned reference points at a component of the new game object, so it must not be used
    // once that object is destroyed.
    Camera& MakeCamera(const char* name = "Camera", glm::vec3 pos = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(pos);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
};

// Removes the part of the offset that runs along the ray and measures what is left, which needs a
// unit direction. With origin 0, direction (0, 0, 1) and point (3, 4, 10), the remainder is (3, 4,
// 0) and the distance 5. Points behind the origin measure the same, so callers test the side
// separately.
float DistanceToRay(const Ray& ray, const glm::vec3& p) {
    glm::vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
};

TEST_F(RenderCameraTest, ScreenRoundTripsAndRaysPassThroughThePoint) {
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, false},       {{10, 25, -40}, {35, 0, 0}, false},
        {{-3, 7, 12}, {20, 135, 10}, false}, {{0, 50, 0}, {90, 0, 0}, false},
        {{5, 5, 5}, {0, -60, 0}, true},      {{0, 12, -8}, {45, 30, 0}, true},
    };
    // In camera-local terms (right, up, forward distance), so every point is in view.
    const glm::vec3 localPoints[] = {{0, 0, 10}, {2, 3, 15}, {-4, -1, 6}, {0.5f, -2.5f, 40}, {3, 3, 200}};

    for (const Pose& pose : poses) {
        Camera& cam = MakeCamera("Camera", pose.position, pose.euler);
        cam.orthographic = pose.orthographic;
        const Transform& t = cam.transform();
        for (const glm::vec3& lp : localPoints) {
            glm::vec3 world = t.position() + t.right() * lp.x + t.up() * lp.y + t.forward() * lp.z;
            glm::vec3 screen = cam.WorldToScreenPoint(world);
            // Tolerances grow with depth because float error does: 0.006 at depth 6, but 0.2 at
            // depth 200.
            EXPECT_NEAR(screen.z, lp.z, 1e-3f * lp.z) << "z is the distance along the view axis";
            ExpectNear(cam.ScreenToWorldPoint(screen), world, 2e-3f * lp.z, "screen → world");
            Ray ray = cam.ScreenPointToRay(screen);
            EXPECT_LT(DistanceToRay(ray, world), 2e-3f * lp.z);
            EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f) << "the point lies ahead on the ray";
            ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(world)), world, 2e-3f * lp.z, "viewport");
        }
        // Each pose gets a fresh camera, and the Tick lets the destruction finish before the next
        // one is made.
        Destroy(cam.gameObject());
        Tick();
    }
}

TEST_F(RenderCameraTest, KnownPointsLandWhereThePerspectivePutsThem) {
    Camera& cam = MakeCamera();  // at the origin, looking along +Z; screen 1080 × 1920
    ASSERT_EQ(Screen::width(), 1080);
    ASSERT_EQ(Screen::height(), 1920);
    const float d = 10.0f;
    // Half the view's height at depth 10 is tan(30°) * 10, about 5.77, and half its width is 9/16
    // of that, about 3.25.
    const float halfH = std::tan(30.0f * math::kDeg2Rad) * d;  // fov 60
    const float halfW = halfH * 1080.0f / 1920.0f;
    struct Case {
        glm::vec3 world;
        glm::vec2 screen;
    } cases[] = {
        {{0, 0, d}, {540, 960}},           {{0, halfH, d}, {540, 1920}},     {{0, -halfH, d}, {540, 0}},
        {{halfW, 0, d}, {1080, 960}},      {{-halfW, 0, d}, {0, 960}},       {{halfW / 2, halfH / 2, d}, {810, 1440}},
        {{0, halfH * 2, d * 2}, {540, 1920}},
    };
    // Screen y runs upward from 0 at the bottom edge. A point halfway to the right and top edges
    // lands at 540 + 270 = 810 and 960 + 480 = 1440. Doubling height and depth together, as in the
    // last case, gives the same pixel.
    for (const Case& c : cases) {
        glm::vec3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f);
        EXPECT_NEAR(s.y, c.screen.y, 0.05f);
    }
    // +X is to the right and +Y up on screen: no mirror from the view flip.
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 10}).x, 540.0f);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 10}).y, 960.0f);
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -10}).z, 0.0f) << "behind the camera";
}

TEST_F(RenderCameraTest, RaysFromKnownScreenPoints) {
    Camera& cam = MakeCamera("Camera", {1, 2, 3});
    cam.SetAspect(1.0f);
    Ray centre = cam.ScreenPointToRay(glm::vec2(540, 960));
    ExpectNear(centre.origin, glm::vec3(1, 2, 3 + cam.nearClipPlane), 1e-5f, "centre ray starts on the near plane");
    ExpectNear(centre.direction, glm::vec3(0, 0, 1), 1e-6f, "centre ray runs along forward");
    // The top edge of the view, at fov 60, leans 30 degrees up.
    Ray top = cam.ScreenPointToRay(glm::vec2(540, 1920));
    EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * math::kRad2Deg, 30.0f, 1e-3f);
    EXPECT_NEAR(top.direction.x, 0.0f, 1e-6f);

    cam.orthographic = true;
    cam.orthographicSize = 4.0f;
    Ray corner = cam.ScreenPointToRay(glm::vec2(1080, 1920));
    ExpectNear(corner.direction, glm::vec3(0, 0, 1), 1e-6f, "orthographic rays are parallel");
    // orthographicSize is half the view's height, so the top right corner lies 4 up and, at aspect
    // 1, also 4 to the right of the camera.
    ExpectNear(corner.origin, glm::vec3(1 + 4, 2 + 4, 3 + cam.nearClipPlane), 1e-4f, "aspect 1, size 4");
}

TEST_F(RenderCameraTest, MatricesAgreeWithThePointConversions) {
    Camera& cam = MakeCamera("Camera", {4, -2, 9}, {15, 200, 5});
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        glm::mat4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
        const Transform& t = cam.transform();
        for (glm::vec3 lp : {glm::vec3(1, 2, 8), glm::vec3(-3, 0.5f, 30), glm::vec3(0, 0, 2)}) {
            glm::vec3 world = t.position() + t.right() * lp.x + t.up() * lp.y + t.forward() * lp.z;
            glm::vec4 eye = cam.worldToCameraMatrix() * glm::vec4(world, 1.0f);
            // The engine looks along +Z but OpenGL eye space along -Z, so a point 8 ahead has eye
            // z = -8.
            EXPECT_NEAR(eye.z, -lp.z, 1e-4f) << "GL eye space looks down -Z";
            glm::vec4 clip = vp * glm::vec4(world, 1.0f);
            // Dividing by w applies the perspective, and the result runs from -1 to 1. Halving it
            // and adding 0.5 maps it to the viewport's 0 to 1.
            glm::vec3 ndc = glm::vec3(clip) / clip.w;
            glm::vec3 v = cam.WorldToViewportPoint(world);
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
            glm::vec4 back = cam.cameraToWorldMatrix() * eye;
            ExpectNear(glm::vec3(back), world, 1e-4f, "cameraToWorld inverts worldToCamera");
        }
    }
}

TEST_F(RenderCameraTest, AspectFollowsTheScreenUntilSet) {
    Camera& cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam.aspect(), 1080.0f / 1920.0f);
    Screen::SetSize(800, 400);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    cam.rect = {0.0f, 0.0f, 0.5f, 1.0f};
    // The viewport covers half of the 800 pixel width, so it is 400 by 400 and the aspect is 1.
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    EXPECT_EQ(cam.pixelWidth(), 400);
    cam.SetAspect(1.5f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.5f);
    cam.SetAspect(-1.0f);
    // A negative aspect is refused with one warning, and the earlier override stays.
    EXPECT_FLOAT_EQ(cam.aspect(), 1.5f);
    EXPECT_EQ(log().warnings().size(), 1u);
    cam.ResetAspect();
    // Back to following the screen: 1 and not 2, because the half-width viewport is still set.
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
}

TEST_F(RenderCameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("First");
    EXPECT_EQ(Camera::main(), &first) << "with no tagged camera, the first one";
    Camera& tagged = MakeCamera("Tagged");
    tagged.gameObject().tag = "MainCamera";
    Camera& secondTagged = MakeCamera("SecondTagged");
    secondTagged.gameObject().tag = "MainCamera";
    // The tag outranks creation order, which decides only between cameras of equal standing.
    EXPECT_EQ(Camera::main(), &tagged);

    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &secondTagged);
    secondTagged.gameObject().SetActive(false);
    // Disabling the component and deactivating its game object both take a camera out of the
    // running, so the untagged one is chosen again.
    EXPECT_EQ(Camera::main(), &first);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);

    Destroy(tagged.gameObject());
    Tick();
    EXPECT_EQ(Camera::main(), &first);
    // Two objects still exist, but the inactive SecondTagged isn't listed.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
