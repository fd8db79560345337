/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and registers the camera with RenderWorld when enabled. The point conversions work
 * from the transform and HalfHeightAtUnitDistance, not from the matrices, so a change to the
 * projection has to be made in both. Screen conversions go through viewport space and pixelRect.
 * Results are not cached: each call reads the transform, fields and Screen size again.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
constexpr auto kClearFlags = MakeEnumNames(
    std::pair{CameraClearFlags::SolidColor, "SolidColor"},
    std::pair{CameraClearFlags::Depth, "Depth"},
    std::pair{CameraClearFlags::Nothing, "Nothing"},
    std::pair{CameraClearFlags::Skybox, "Skybox"});

// Keeps projections finite for points in the camera's own plane.
float SafeDepth(float z) {
    constexpr float kEps = 1e-6f;
    if (std::abs(z) >= kEps) return z;
    // The sign is kept: 0 becomes 1e-6 and -1e-9 becomes -1e-6.
    return z < 0.0f ? -kEps : kEps;
}
}  // namespace

const char* ToString(CameraClearFlags value) { return kClearFlags.Name(value).data(); }
bool Parse(std::string_view text, CameraClearFlags& out) { return kClearFlags.ParseInto(text, out); }

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    Rect r = pixelRect();
    // A rect without height gives 1, so the projection still gets a usable ratio.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float value) {
    // The negated test also refuses NaN, and isfinite refuses infinity. An aspect set earlier
    // stays in force.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Warning(fmt::format("Camera '{}': aspect {} is not a positive number; ignored", name(), value));
        return;
    }
    aspect_ = value;
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(Screen::width());
    auto h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// Rounded, not cut off: 359.64 gives 360.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The flip is on the right, so it acts first and turns eye space's -Z forward into the
    // transform's +Z before the pose applies.
    return glm::scale(pose, glm::vec3(1.0f, 1.0f, -1.0f));
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Undoes the translation, then the rotation. The conjugate equals the inverse only while the
    // rotation is a unit quaternion.
    glm::mat4 inversePose = glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * inversePose;
}

glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize;
        // With orthographicSize 5 and aspect 0.5 the view spans -2.5 to 2.5 across and -5 to 5 up.
        return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * math::kDeg2Rad, a, nearClipPlane, farClipPlane);
}

float Camera::HalfHeightAtUnitDistance() const {
    return orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    glm::vec3 local = glm::conjugate(t.rotation()) * (world - t.position());
    float halfH = HalfHeightAtUnitDistance();
    float halfW = halfH * aspect();
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {local.x / halfW, local.y / halfH};
    } else {
        float z = SafeDepth(local.z);
        // At a field of view of 90 halfH is 1, so local (0, 5, 10) gives ndc.y 0.5 and viewport y
        // 0.75. Behind the camera z is negative and mirrors x and y, so callers must check the
        // returned z.
        ndc = {local.x / (z * halfW), local.y / (z * halfH)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = transform();
    float halfH = HalfHeightAtUnitDistance();
    float halfW = halfH * aspect();
    glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    // Undoes the perspective divide: viewport (0.5, 0.75, 10) at 90 degrees gives local (0, 5,
    // 10). In perspective, z = 0 yields the camera's own position whatever x and y are.
    float scale = orthographic ? 1.0f : viewport.z;
    glm::vec3 local(ndc.x * halfW * scale, ndc.y * halfH * scale, viewport.z);
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    Rect r = pixelRect();
    // An empty rect divides by 1 instead of 0.
    float w = r.width > 0.0f ? r.width : 1.0f;
    float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const Transform& t = transform();
    float halfH = HalfHeightAtUnitDistance();
    float halfW = halfH * aspect();
    glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    glm::quat rot = t.rotation();
    if (orthographic) {
        glm::vec3 local(ndc.x * halfW, ndc.y * halfH, nearClipPlane);
        // Orthographic rays are parallel: the point moves only the origin, and the direction is
        // the camera's forward.
        return Ray(t.position() + rot * local, rot * glm::vec3(0.0f, 0.0f, 1.0f));
    }
    // Keeps z at 1 so that dir * nearClipPlane ends exactly on the near plane; a unit vector would
    // fall short of it away from the centre.
    glm::vec3 dir(ndc.x * halfW, ndc.y * halfH, 1.0f);
    return Ray(t.position() + rot * (dir * nearClipPlane), rot * dir);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
    Engine* engine = Engine::CurrentOrNull();
    // With no engine or no RenderWorld the result is null, so callers must test it.
    RenderWorld* world = engine ? engine->findSystem<RenderWorld>() : nullptr;
    return world ? world->mainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    Engine* engine = Engine::CurrentOrNull();
    RenderWorld* world = engine ? engine->findSystem<RenderWorld>() : nullptr;
    return world ? world->cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() { Engine::Current().system<RenderWorld>().Add(*this); }

void Camera::OnDisable() {
    if (world_) world_->Remove(*this);
}

Camera::~Camera() {
    // Covers a camera destroyed while still registered, so that RenderWorld is not left with a
    // dangling pointer.
    if (world_) world_->Remove(*this);
}

}  // namespace engine
