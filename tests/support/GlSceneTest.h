/*
 * Renders small scenes off screen and lets tests compare single pixels. SetUp makes a hidden
 * context, sizes the screen to match and hands a GL backend to the render world; the test then
 * builds its scene with the Make helpers, renders, and calls ReadBack before it samples with At or
 * AtWorld. Samples come from the copy in pixels_, so a later frame shows only after another
 * ReadBack. TearDown takes the backend away before it ends the context.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "support/EngineTest.h"

namespace testsupport {

struct Rgb {
    int r = 0, g = 0, b = 0;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << c.r << " " << c.g << " " << c.b; }
// Sum of the three channel differences, so 0 is an exact match and black against white gives 765.
// For example, 10 20 30 against 12 20 25 gives 2 + 0 + 5 = 7.
inline int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Small scenes rendered through the real GL backend on a hidden context, and their pixels read
// back. Skips (never fails) on a machine that cannot make the context.
class GlSceneTest : public EngineTest {
protected:
    GlSceneTest(int width, int height) : width_(width), height_(height) {}

    void SetUp() override { StartGl(engine::GlApi::Default, "GL"); }
    void TearDown() override {
        // GL objects go while their context is still alive.
        if (backend_) world().SetBackend(nullptr);
        // This pointer only borrows the backend, which the render world has just let go.
        backend_ = nullptr;
        BeforeContextEnds();
        context_.reset();
    }

    void StartGl(engine::GlApi api, const std::string& apiName) {
        std::string why;
        context_ = engine::HiddenGlContext::Create(width_, height_, &why, api);
        // The macro returns from StartGl only, so lines after the call in a derived SetUp still
        // run. TearDown runs as well, with backend_ still null.
        if (!context_) GTEST_SKIP() << "no " << apiName << " context: " << why;
        OnContextReady();
        engine::Screen::SetSize(width_, height_);
        auto backend = engine::gl::GlRenderBackend::Create();
        ASSERT_NE(backend, nullptr) << context_->description();
        // Taken before the move below, which leaves the local pointer empty.
        backend_ = backend.get();
        world().SetBackend(std::move(backend));
    }
    // Hooks around the context's life, for fixtures that watch the driver.
    virtual void OnContextReady() {}
    virtual void BeforeContextEnds() {}

    engine::RenderWorld& world() { return engine().system<engine::RenderWorld>(); }
    engine::gl::GlRenderBackend& backend() { return *backend_; }

    // The frame the last Submit drew.
    void ReadBack() {
        int w = 0;
        int h = 0;
        pixels_ = backend().ReadPixels(w, h);
        ASSERT_EQ(w, width_);
        ASSERT_EQ(h, height_);
    }
    // A pixel by screen coordinates (origin bottom-left, like Camera::WorldToScreenPoint).
    Rgb At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width_ - 1);
        // With a height of 100, y = 0 reads row 99 and y = 99.5 reads row 0; y = 100 would give -1
        // and is clamped to 0.
        const int py = std::clamp(height_ - 1 - static_cast<int>(y), 0, height_ - 1);  // rows are top-down
        // Four bytes per pixel, of which the fourth is ignored: at width 64, column 3 of row 2
        // starts at byte (2 * 64 + 3) * 4 = 524. ReadBack must have filled pixels_ first.
        const uint8_t* p = &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb AtWorld(const engine::Camera& camera, const glm::vec3& point) const {
        const glm::vec3 s = camera.WorldToScreenPoint(point);
        return At(s.x, s.y);
    }

    engine::Camera& MakeCamera(const glm::vec3& position, const glm::vec3& lookAt, const glm::vec4& background) {
        engine::GameObject& go = engine::GameObject::Create("Camera");
        go.tag = "MainCamera";
        go.transform().SetPosition(position);
        // Equal points give no direction to look in, so the camera then keeps its default
        // rotation.
        if (lookAt != position) go.transform().LookAt(lookAt);
        engine::Camera& camera = go.AddComponent<engine::Camera>();
        camera.backgroundColor = background;
        return camera;
    }
    engine::Light& MakeSun(const glm::vec3& eulerDegrees, engine::LightShadows shadows = engine::LightShadows::None) {
        engine::GameObject& go = engine::GameObject::Create("Sun");
        go.transform().SetEulerAngles(eulerDegrees);
        engine::Light& light = go.AddComponent<engine::Light>();
        light.shadows = shadows;
        return light;
    }
    engine::MeshRenderer& MakeBox(const glm::vec3& position, const glm::vec3& scale,
                                  std::shared_ptr<engine::Material> material,
                                  engine::PrimitiveType shape = engine::PrimitiveType::Cube) {
        engine::GameObject& go = engine::GameObject::Create("Box");
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        go.AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(shape));
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.SetSharedMaterial(std::move(material));
        return r;
    }
    static std::shared_ptr<engine::Material> MakeMaterial(engine::ShaderKind kind, const glm::vec4& color) {
        auto m = std::make_shared<engine::Material>(kind);
        m->color = color;
        return m;
    }

    std::unique_ptr<engine::HiddenGlContext> context_;
    engine::gl::GlRenderBackend* backend_ = nullptr;
    std::vector<uint8_t> pixels_;

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace testsupport
