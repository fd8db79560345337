#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShadowFit.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The light volume must hold the camera's view up to the shadow distance, and must move only in
// whole shadow texels when the camera moves, or shadow edges shimmer.
TEST(ShadowFitTest, CoversTheViewAndMovesInWholeTexels) {
    const glm::vec3 light = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 1000.0f);
    auto fit = [&](const glm::vec3& eye, float distance) {
        glm::vec3 forward = glm::normalize(glm::vec3(0.0f, -0.6f, 1.0f));
        glm::mat4 view = glm::lookAt(eye, eye + forward, glm::vec3(0, 1, 0));
        return FitShadow(glm::inverse(projection * view), eye, forward, light, distance, kShadowMapSize);
    };
    const glm::vec3 eye(0, 14, -8);
    ShadowFit a = fit(eye, 80.0f);
    glm::vec3 forward = glm::normalize(glm::vec3(0.0f, -0.6f, 1.0f));
    for (float d : {0.5f, 40.0f, 79.0f}) {
        for (glm::vec3 side : {glm::vec3(0), glm::vec3(20, 0, 0), glm::vec3(-20, 0, 0)}) {
            glm::vec4 p = a.viewProjection * glm::vec4(eye + forward * d + side * (d / 80.0f), 1.0f);
            EXPECT_LE(std::abs(p.x), 1.0f) << d;
            EXPECT_LE(std::abs(p.y), 1.0f) << d;
            EXPECT_LE(std::abs(p.z), 1.0f) << d;
        }
    }
    // A small move of the camera: the grid stays put, points jump by whole texels or not at all.
    ShadowFit b = fit(eye + glm::vec3(0.37f * a.texelWorldSize, 0.0f, 0.11f), 80.0f);
    EXPECT_FLOAT_EQ(a.texelWorldSize, b.texelWorldSize);
    const float texelNdc = 2.0f / static_cast<float>(kShadowMapSize);
    for (glm::vec3 p : {glm::vec3(0), glm::vec3(13.2f, 0.5f, 31.7f)}) {
        glm::vec2 da = glm::vec2(a.viewProjection * glm::vec4(p, 1.0f));
        glm::vec2 db = glm::vec2(b.viewProjection * glm::vec4(p, 1.0f));
        glm::vec2 steps = (db - da) / texelNdc;
        EXPECT_NEAR(steps.x, std::round(steps.x), 0.02f);
        EXPECT_NEAR(steps.y, std::round(steps.y), 0.02f);
    }
}

// A camera looking straight down at the ground (screen up = +Z) and a sun low in the +Z sky:
// what stands just past the top edge of the screen throws its shadow into the view.
class RenderShadowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        world().captureFrames = true;  // the tests read the built frames
        GameObject& cam = GameObject::Create("Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 20, 0});
        cam.transform().SetEulerAngles({90, 0, 0});
        cam.AddComponent<Camera>();
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles({45, 180, 0});
        sun_ = &sun.AddComponent<Light>();
        sun_->shadows = LightShadows::Soft;
    }
    RenderWorld& world() { return engine().system<RenderWorld>(); }

    MeshRenderer& MakeBox(const glm::vec3& position, const glm::vec3& scale) {
        GameObject& go = GameObject::Create("Box");
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        go.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
        return go.AddComponent<MeshRenderer>();
    }
    const CameraFrame& Frame() {
        Tick();
        EXPECT_EQ(world().lastFrame().cameras.size(), 1u);
        return world().lastFrame().cameras[0];
    }
    static bool Casts(const CameraFrame& f, const Renderer& r) {
        const glm::mat4 model = r.transform().localToWorldMatrix();
        return std::any_of(f.shadowCasters.begin(), f.shadowCasters.end(),
                           [&](const ShadowCaster& c) { return c.model == model; });
    }

    Light* sun_ = nullptr;
};

TEST_F(RenderShadowTest, CastersAreWhatLiesInTheLightsVolumeSeenOrNot) {
    MeshRenderer& seen = MakeBox({0, 1, 0}, glm::vec3(2));
    MeshRenderer& pastTheTop = MakeBox({0, 5, 16}, {2, 10, 2});         // towards the sun, off screen
    MeshRenderer& farAway = MakeBox({400, 5, 0}, {2, 10, 2});           // off to the side
    MeshRenderer& downLight = MakeBox({0, -150, -150}, glm::vec3(2));   // beyond the ground, away from the sun
    MeshRenderer& noCast = MakeBox({3, 1, 0}, glm::vec3(2));
    noCast.castShadows = false;
    MeshRenderer& unlit = MakeBox({-3, 1, 0}, glm::vec3(2));
    unlit.SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
    auto glass = std::make_shared<Material>(ShaderKind::Lit);
    glass->transparent = true;
    MeshRenderer& seeThrough = MakeBox({0, 1, 3}, glm::vec3(2));
    seeThrough.SetSharedMaterial(glass);
    MeshRenderer& hiddenLayer = MakeBox({0, 5, 18}, {2, 10, 2});
    hiddenLayer.gameObject().SetLayer(LayerMask::NameToLayer("UI"));
    Camera::main()->cullingMask = ~LayerMask::GetMask({"UI"});

    const CameraFrame& f = Frame();
    ASSERT_TRUE(f.shadows);
    EXPECT_TRUE(Casts(f, seen));
    EXPECT_TRUE(Casts(f, pastTheTop)) << "off screen, but its shadow falls into the view";
    EXPECT_FALSE(pastTheTop.isVisible()) << "the probe is meant to be outside the view";
    EXPECT_FALSE(Casts(f, farAway));
    EXPECT_FALSE(Casts(f, downLight));
    EXPECT_FALSE(Casts(f, noCast));
    EXPECT_TRUE(noCast.isVisible());
    EXPECT_FALSE(Casts(f, unlit)) << "only lit, opaque materials cast";
    EXPECT_FALSE(Casts(f, seeThrough));
    EXPECT_FALSE(Casts(f, hiddenLayer)) << "a layer the camera does not draw casts nothing into it";
    EXPECT_EQ(f.shadowCasters.size(), 2u);

    // The caster's own volume test agrees with the light matrix the backend will draw with.
    glm::vec4 top = f.shadowFit.viewProjection * glm::vec4(0, 10, 16, 1);
    EXPECT_LE(std::abs(top.x), 1.0f);
    EXPECT_LE(std::abs(top.y), 1.0f);
    EXPECT_LE(std::abs(top.z), 1.0f);
}

TEST_F(RenderShadowTest, NoShadowsNoCasters) {
    MakeBox({0, 1, 0}, glm::vec3(2));
    ASSERT_EQ(Frame().shadowCasters.size(), 1u);
    sun_->shadows = LightShadows::None;
    EXPECT_FALSE(Frame().shadows);
    EXPECT_TRUE(Frame().shadowCasters.empty());
    sun_->shadows = LightShadows::Hard;
    world().settings.shadowDistance = 0.0f;
    EXPECT_TRUE(Frame().shadowCasters.empty());
}

}  // namespace
