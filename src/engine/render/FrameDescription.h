#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/UiFrame.h"

namespace engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class Texture2D;

// What the render world hands the backend each frame. Every pointer is valid only during
// RenderBackend::Submit; a backend that needs data later copies it.

struct LightDescription {
    LightType type = LightType::Directional;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // world, unit: where the light shines
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    bool shadows = false;
};

// One billboard, facing the camera.
struct ParticleQuad {
    glm::vec3 position{0.0f};  // world
    float size = 1.0f;         // world units, full width
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // degrees about the view axis
};

enum class DrawKind { Mesh, Particles };

// One draw: a mesh with a material and a model matrix, or a run of particle quads.
struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    const Mesh* mesh = nullptr;  // Mesh items
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    const MaterialPropertyBlock* properties = nullptr;  // per-renderer overrides, or null
    glm::vec4 color{1.0f};                              // tint (sprites)
    const Texture2D* texture = nullptr;                 // replaces the material's main texture
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};           // uv = uvRect.xy + uv * uvRect.zw
    uint32_t firstParticle = 0;                         // Particles items: range in `particles`
    uint32_t particleCount = 0;
    int queue = 2000;
    int sortingOrder = 0;
    float distance = 0.0f;  // from the camera along its forward, to the item's centre
    bool castShadows = true;
    bool receiveShadows = true;
};

// One draw into the shadow map: the depth of a mesh seen from the light.
struct ShadowCaster {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
};

// One camera's view. `items` is in draw order: by queue; opaque front to back, transparent
// (by sortingOrder, then) back to front.
struct CameraFrame {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.0f};
    std::vector<DrawItem> items;
    std::vector<ParticleQuad> particles;
    // The frame's first directional light casts shadows into this view (it has shadows and
    // RenderSettings::shadowDistance > 0): `shadowFit` is its volume for this camera and
    // `shadowCasters` what lies inside it, seen by the camera or not, in no particular order.
    bool shadows = false;
    ShadowFit shadowFit;
    std::vector<ShadowCaster> shadowCasters;
};

struct FrameDescription {
    int frame = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    RenderSettings settings;
    std::vector<LightDescription> lights;
    std::vector<CameraFrame> cameras;  // in increasing camera depth
    UiFrame ui;                        // drawn over every camera
};

}  // namespace engine
