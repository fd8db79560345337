#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/Shader.h"

namespace engine {

class Camera;
class Light;
class Material;
class ParticleSystem;
class RenderBackend;
class Renderer;
class ResourceSystem;
class UiFrameSource;

// The rendering module of an engine: it keeps the enabled cameras, renderers, lights and particle
// systems (they add and remove themselves on enable and disable) and, in the render phase of
// every frame, builds a FrameDescription and hands it to the backend. A backend that draws
// nothing (the null one of headless runs) gets no frame and none is built, unless captureFrames.
// Reach it with Engine::Current().system<RenderWorld>(); creating it also installs the render
// asset loaders (RegisterRenderAssetLoaders) into the engine's resources.
class RenderWorld final : public EngineSystem {
public:
    RenderWorld();
    ~RenderWorld() override;

    int order() const override { return 1000; }  // after layout and UI in the render phase
    void OnRender() override;

    // Null backend until one is set. The world owns it.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    // Skips building and submitting while false (the lists stay current).
    bool renderingEnabled = true;
    // Builds and submits frames even for a backend that draws nothing, for whoever reads
    // lastFrame() or Renderer::isVisible() (tests, benchmarks, a frame capture).
    bool captureFrames = false;
    // Frames built and submitted by OnRender so far.
    long long framesBuilt() const { return framesBuilt_; }
    // Ambient light, fog, sky and shadow range of every camera; copied into each frame.
    RenderSettings settings;

    // Fills FrameDescription::ui each frame; null (no overlay) by default. Not owned: the source
    // clears it before it dies.
    void SetUiSource(UiFrameSource* source) { uiSource_ = source; }
    UiFrameSource* uiSource() const { return uiSource_; }

    // The frame built by the last OnRender (or BuildFrame); empty once OnRender has skipped one.
    const FrameDescription& lastFrame() const { return frame_; }
    // Builds this frame's description into `out`, updating each renderer's isVisible.
    void BuildFrame(FrameDescription& out);

    // See Camera::main().
    Camera* mainCamera() const;
    // Enabled cameras in order of enabling.
    std::vector<Camera*> cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

    // One shared default material per shader kind, used where none is set.
    const std::shared_ptr<Material>& DefaultMaterial(ShaderKind kind);

    // Called by the components themselves.
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);

private:
    void BuildCamera(const Camera& camera, const LightDescription* sun, CameraFrame& out);

    std::unique_ptr<RenderBackend> backend_;
    UiFrameSource* uiSource_ = nullptr;
    FrameDescription frame_;
    long long framesBuilt_ = 0;
    bool skipping_ = false;
    std::vector<DrawItem> sortScratch_;  // the other half of a camera's item swap, kept for its capacity
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;  // unordered: removal swaps the last one in
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;
    std::array<std::shared_ptr<Material>, 6> defaultMaterials_;
};

}  // namespace engine
