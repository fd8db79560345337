#include "app/Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <variant>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/LevelStage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ConfigsLoader.h"
#include "game/Core/LoadedConfigs.h"
#include "game/Scenes/MainSceneWorld.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/World/LevelBuilderView.h"
#include "game/Views/World/LevelDescription.h"
#include "engine/core/Resources.h"

namespace app {

namespace {

constexpr const char* kPreviewScene = "LevelPreview";
constexpr int kLongSide = 1024;
constexpr float kFrameDt = 1.0f / 60.0f;
// Room around the outermost objects, as a share of the framed extent, so that nothing touches the edge.
constexpr float kMargin = 0.08f;
// The smallest framed extent: a level of one house still shows its street.
constexpr float kMinExtent = 20.0f;
// Above the tallest template; the shadow slice reaches from there to the ground.
constexpr float kCameraHeight = 60.0f;

struct Built {
    bool ok = false;
    game::LevelBuilderView* builder = nullptr;
};

// The ground-plane rectangle (x, z) that holds every drawn object of the level.
struct Frame {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

Frame FrameOf(const engine::GameObject& level) {
    bool any = false;
    Frame f;
    for (engine::Renderer* r : level.GetComponentsInChildren<engine::Renderer>()) {
        if (!r->enabled()) continue;
        const engine::Bounds b = r->bounds();
        const glm::vec2 lo(b.min().x, b.min().z);
        const glm::vec2 hi(b.max().x, b.max().z);
        f.min = any ? glm::min(f.min, lo) : lo;
        f.max = any ? glm::max(f.max, hi) : hi;
        any = true;
    }
    if (!any) return Frame{glm::vec2(-kMinExtent * 0.5f), glm::vec2(kMinExtent * 0.5f)};
    const glm::vec2 centre = (f.min + f.max) * 0.5f;
    const glm::vec2 half = glm::max((f.max - f.min) * (0.5f + kMargin), glm::vec2(kMinExtent * 0.5f));
    return Frame{centre - half, centre + half};
}

}  // namespace

int RunPreviewCommand(const Options& options) {
    engine::Engine engine;
    if (!options.logFile.empty()) engine::Log::SetFile(options.logFile);
    // Template choice and colouring are random draws: one seed, one picture.
    engine::Random::InitState(options.seed.value_or(1u));
    engine.SetStore(engine::KeyValueStore::InMemory());
    // The game's components, which the templates name.
    game::RegisterScenes();

    auto configs = game::ConfigsLoader::LoadAll();
    if (!configs) {
        std::fprintf(stderr, "skystrike preview: %s\n", game::ConfigsLoader::LastError().c_str());
        return 1;
    }
    const game::LevelsConfig& levels = *configs->levelsConfig;
    const int count = levels.GetTotalLevelCount();
    const int number = options.previewLevel;
    if (number < 1 || number > count) {
        std::fprintf(stderr, "skystrike preview: there is no level %d (the catalogue has levels 1 to %d)\n", number,
                     count);
        return 2;
    }
    const int index = number - 1;
    const std::shared_ptr<engine::TextAsset> description = levels.FindLevelConfigByIndex(index);

    // The main scene's sun and ground and the real builder; no plane, camera rig, HUD or context.
    Built built;
    engine::SceneManager::RegisterScene(kPreviewScene, [&](engine::Scene) {
        const game::LevelsConfig::World* world = levels.FindWorldOfLevel(index);
        const game::WorldLook worldLook = world ? world->Look() : game::WorldLook{};
        game::BuildSunAndSky(worldLook);
        // From straight above the distance fog would wash the whole picture into the sky colour.
        engine::RenderSettings& look = engine.system<engine::RenderWorld>().settings;
        look.fog = false;
        // Shadows are fitted to the camera's nearest stretch; from above that has to reach the ground,
        // so that buildings stand out from it.
        look.shadowDistance = kCameraHeight + 10.0f;
        const LevelStage stage = BuildLevelStage(configs, index);
        built.builder = stage.builder;
        built.ok = stage.built;
        if (built.ok) built.builder->ShowLevel();
    });
    engine::SceneManager::LoadScene(kPreviewScene);
    // The scene is built a frame or two after it is asked for; the objects set themselves up on
    // their first frame.
    for (int frame = 0; frame < 10 && !engine::SceneManager::GetSceneByName(kPreviewScene).isLoaded(); ++frame) {
        engine.Tick(kFrameDt);
    }
    engine.Tick(kFrameDt);
    if (!built.ok || !built.builder || !built.builder->Level()) {
        std::fprintf(stderr, "skystrike preview: level %d is not built (see the log)\n", number);
        return 1;
    }
    // A template that does not load leaves its object out: a picture without it would mislead.
    const auto read = game::LevelDescription::Read(description->text, description->name);
    const auto* entries = std::get_if<game::LevelDescription>(&read);
    const int placed = built.builder->Level()->transform().childCount();
    const int described = entries ? static_cast<int>(entries->objects.size()) : 0;
    if (placed < described) {
        std::fprintf(stderr, "skystrike preview: level %d: only %d of its %d objects were placed (see the log)\n",
                     number, placed, described);
        return 1;
    }

    const Frame frame = FrameOf(*built.builder->Level());
    const glm::vec2 extent = frame.max - frame.min;
    int width = kLongSide;
    int height = kLongSide;
    if (extent.x >= extent.y) {
        height = std::max(1, static_cast<int>(std::lround(kLongSide * extent.y / extent.x)));
    } else {
        width = std::max(1, static_cast<int>(std::lround(kLongSide * extent.x / extent.y)));
    }

    std::string why;
    auto offscreen = engine::HiddenGlContext::Create(width, height, &why);
    if (!offscreen) {
        std::fprintf(stderr, "skystrike preview: cannot render: %s\n", why.c_str());
        return 3;
    }
    offscreen->MakeCurrent();
    engine::Screen::SetSize(offscreen->width(), offscreen->height());
    auto& renderWorld = engine.system<engine::RenderWorld>();
    // The GL backend must go while its context is alive.
    struct BackendReset {
        engine::RenderWorld& world;
        ~BackendReset() { world.SetBackend(nullptr); }
    } backendReset{renderWorld};
    auto backend = engine::gl::GlRenderBackend::Create();
    if (!backend) {
        std::fprintf(stderr, "skystrike preview: cannot render: the GL renderer does not start (see the log)\n");
        return 3;
    }
    engine::gl::GlRenderBackend& gl = *backend;
    renderWorld.SetBackend(std::move(backend));

    // Straight down, +Z (the way the level runs) up the picture, +X to the right.
    const glm::vec2 centre = (frame.min + frame.max) * 0.5f;
    auto& cameraObject = engine::GameObject::Create("Preview Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition(glm::vec3(centre.x, kCameraHeight, centre.y));
    cameraObject.transform().SetEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = extent.y * 0.5f;
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = kCameraHeight + 10.0f;
    engine.Tick(kFrameDt);

    int w = 0;
    int h = 0;
    const std::vector<uint8_t> pixels = gl.ReadPixels(w, h);
    if (!engine::WritePng(options.previewOut, w, h, pixels, &why)) {
        std::fprintf(stderr, "skystrike preview: %s not written: %s\n", options.previewOut.c_str(), why.c_str());
        return 1;
    }
    std::printf("Level %d (%s): %dx%d picture of %.0f x %.0f m written to %s\n", number,
                levels.GetLevelByIndex(index).Name().c_str(), w, h, static_cast<double>(extent.x),
                static_cast<double>(extent.y), options.previewOut.c_str());
    return 0;
}

}  // namespace app
