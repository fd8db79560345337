#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderWorld;

// Skybox clears to the render settings' sky gradient (zenith to horizon).
enum class CameraClearFlags { SolidColor, Depth, Nothing, Skybox };
const char* ToString(CameraClearFlags value);
bool Parse(std::string_view text, CameraClearFlags& out);

// A view of the world. The camera looks along its transform's forward (+Z) with its up (+Y);
// position and rotation are used, scale is ignored.
//
// Spaces:
//   world      +X right, +Y up, +Z forward (left-handed).
//   camera     worldToCameraMatrix(): GL eye space, right-handed, looking down -Z. It is the
//              inverse of the camera's pose followed by a flip of Z, so a point in front of the
//              camera at distance d has eye z = -d.
//   clip       projectionMatrix(): the GL convention, depth -1..1 from near to far.
//   viewport   0..1 across the camera's `rect`, origin bottom-left; z = distance in world units
//              from the camera along its forward (negative behind it).
//   screen     pixels, origin bottom-left of the screen (Screen::width × Screen::height);
//              z as for viewport.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    // Cameras render in increasing depth; later ones draw over earlier ones.
    float depth = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};   // normalised part of the screen

    // Width / height: from the pixel rect unless set.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect() { aspect_.reset(); }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point (z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    // The first enabled camera (in order of enabling) tagged "MainCamera" in the loaded scenes,
    // else the first enabled camera, else null. Valid for the current call only.
    static Camera* main();
    // Enabled cameras in order of enabling.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    friend class RenderWorld;
    float HalfHeightAtUnitDistance() const;  // tan(fov / 2), or the ortho half height
    std::optional<float> aspect_;
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
