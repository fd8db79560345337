#include "app/Run.h"

#include <any>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Showcase.h"
#include "app/StartupClock.h"
#include "engine/audio/AudioMixerSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DevelopmentPublisherSdk.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputRecording.h"
#include "engine/platform/InputReplay.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/NoAdsPublisherSdk.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/Configs/BoosterType.h"
#include "game/Core/ConfigsLoader.h"
#include "game/Core/Constants.h"
#include "game/Core/MainContextRoot.h"
#include "game/Core/SceneType.h"
#include "game/Core/ScenesLoader.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "ioc/Context.h"
#include "ioc/InjectionBinder.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace app {

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

// A longer stall (a breakpoint, a dragged window) is played as this much time.
constexpr double kMaxFrameSeconds = 0.1;

bool WriteScreenshot(engine::gl::GlRenderBackend& gl, const std::string& path) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels = gl.ReadPixels(width, height);
    std::string why;
    if (!engine::WritePng(path, width, height, pixels, &why)) {
        std::fprintf(stderr, "skystrike: screenshot not written: %s\n", why.c_str());
        return false;
    }
    engine::Log::Info("Screenshot written: " + path + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return true;
}

std::unique_ptr<engine::KeyValueStore> OpenStore(const std::string& path) {
    if (path == ":memory:") return engine::KeyValueStore::InMemory();
    return engine::KeyValueStore::OpenFile(path.empty() ? engine::KeyValueStore::DefaultPath()
                                                        : std::filesystem::path(path));
}

// Opens the file as the game does, applies `edit` and saves: 0 once it is on disk, 1 when it is
// not (the file could not be used, so the store fell back to memory, or the save failed; the log says why).
int EditStore(const std::filesystem::path& path, const std::function<void(engine::KeyValueStore&)>& edit) {
    auto store = engine::KeyValueStore::OpenFile(path);
    if (!dynamic_cast<engine::SqliteKeyValueStore*>(store.get())) {
        std::fprintf(stderr, "skystrike store: %s cannot be used; nothing was changed (see the log)\n",
                     path.c_str());
        return 1;
    }
    edit(*store);
    return store->Save() ? 0 : 1;
}

// Opens the panel of --open-panel once start-up has put up the lobby or the level's HUD, through
// the game's own loader (its pause rule included). The buy-booster panel is opened for the speed
// booster. True once it has been asked for.
bool OpenPanelWhenReady(const std::string& name) {
    const auto type = game::ParseSceneType(name);
    if (!type) return true;
    game::MainContextRoot* root = game::MainContextRoot::Instance;
    if (!root || !root->context()) return false;
    if (!engine::SceneManager::GetSceneByName("GamePanel").isLoaded() &&
        !engine::SceneManager::GetSceneByName("LobbyPanel").isLoaded()) {
        return false;
    }
    std::any data;
    if (*type == game::SceneType::BuyBooster) data = game::BoosterType::SpeedBooster;
    root->context()->injectionBinder().Get<game::ScenesLoader>().LoadScene(*type, std::move(data), true);
    return true;
}

// The first screen a player can use, once the start scene and its loading bar are gone: the
// lobby with its play button live, or, on a direct start, the level's HUD. Null until then.
const char* InteractiveScreen() {
    if (engine::SceneManager::GetSceneByName(game::Constants::FirstInitScene).isLoaded()) return nullptr;
    if (engine::SceneManager::GetSceneByName("LobbyPanel").isLoaded()) {
        auto* lobby = engine::FindObjectOfType<game::LobbyPanelView>();
        const engine::Button* play = lobby ? lobby->playButton.Get() : nullptr;
        if (lobby && !lobby->IsHiding() && play && play->isActiveAndEnabled() && play->interactable()) return "lobby";
        return nullptr;
    }
    if (engine::SceneManager::GetSceneByName("GamePanel").isLoaded() &&
        engine::FindObjectOfType<game::GamePanelView>()) {
        return "level";
    }
    return nullptr;
}

// What players get is no development build, and no advertisement network is linked into it;
// development builds answer as --sdk says.
void SetUpBuildKind(engine::Engine& engine, const Options& options) {
#if SKYSTRIKE_SHIPPING
    (void)options;
    engine.settings().isDevelopment = false;
    engine::Platform::SetSdk(std::make_unique<engine::NoAdsPublisherSdk>());
#else
    (void)engine;
    engine::Platform::SetSdk(std::make_unique<engine::DevelopmentPublisherSdk>(options.sdk));
#endif
}

}  // namespace

namespace {

// One run of the game: everything the frame loop keeps between frames. The desktop calls Frame()
// until it says stop; a page returns to the browser after each frame and is called again on the
// next animation frame.
class Session {
public:
    Session(const Options& options, const RunHooks& hooks) : options_(options), hooks_(hooks) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Everything before the first frame: -1 when the frames may begin, else the exit code.
    int Start();
    // One frame; false once the run is over (Finish() then gives the exit code).
    bool Frame();
    int Finish();

private:
    const Options options_;
    const RunHooks hooks_;
    engine::Engine engine_;
    std::unique_ptr<engine::HiddenGlContext> offscreen_;
    std::unique_ptr<engine::SdlWindow> window_;
    // The GL backend must go while its context is alive: before the window or hidden context.
    struct BackendReset {
        engine::RenderWorld* world = nullptr;
        BackendReset() = default;
        BackendReset(const BackendReset&) = delete;
        BackendReset& operator=(const BackendReset&) = delete;
        ~BackendReset() {
            if (world) world->SetBackend(nullptr);
        }
    } backendReset_;
    engine::gl::GlRenderBackend* gl_ = nullptr;
    bool screenshot_ = false;
    bool fixedStep_ = false;
    long long frameBudget_ = -1;
    // A recording's own frame steps replace the fixed step (and the window's) while they last.
    std::vector<float> replaySteps_;
    engine::InputRecorder* recorder_ = nullptr;
    int exitCode_ = 0;
    float fixedDt_ = 0.0f;
    long long frame_ = 0;
    double played_ = 0.0;  // seconds of frame time
    engine::FramePacer pacer_;
    bool panelOpened_ = true;
    bool interactive_ = false;
    std::chrono::steady_clock::time_point wallStart_;
};

int Session::Start() {
    const Options& options = options_;
    engine::Engine& engine = engine_;
    const RunHooks& hooks = hooks_;
    if (!options.logFile.empty()) engine::Log::SetFile(options.logFile);
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.utcNow) {
        auto start = engine::ParseIso8601(*options.utcNow);
        if (!start) {
            std::fprintf(stderr, "skystrike: --utc-now '%s' is not an ISO-8601 UTC time such as 2026-12-29T12:00:00Z\n",
                         options.utcNow->c_str());
            return 2;
        }
        engine.SetClock(std::make_unique<engine::OffsetClock>(*start));
    }

    std::optional<engine::InputRecording> replay;
    if (!options.replayPath.empty()) {
        std::string why;
        replay = engine::InputRecording::Load(options.replayPath, &why);
        if (!replay) {
            std::fprintf(stderr, "skystrike: replay refused: %s\n", why.c_str());
            return 2;
        }
    }

    screenshot_ = !options.screenshotPath.empty();
    const bool screenshot = screenshot_;
    // Frame-stepped runs: headless, and screenshots (offscreen, so that the picture of a frame
    // is the same on every machine).
    fixedStep_ = options.headless || screenshot;
    long long& frameBudget = frameBudget_;
    if (options.frames) frameBudget = *options.frames;
    if (options.seconds && fixedStep_) {
        frameBudget = static_cast<long long>(std::ceil(*options.seconds / options.fixedDt - 1e-9));
    }
    if (screenshot && frameBudget >= 0 && frameBudget < options.screenshotFrame) {
        std::fprintf(stderr, "skystrike: --at-frame %d is past the end of the run (%lld frames)\n",
                     options.screenshotFrame, frameBudget);
        return 2;
    }
    // Without a limit, a screenshot run ends with its picture and a headless replay with its
    // recording.
    if (screenshot && frameBudget < 0) frameBudget = options.screenshotFrame;
    if (replay && options.headless && frameBudget < 0) frameBudget = replay->LastFrame(options.fixedDt);

    engine.SetStore(OpenStore(options.storePath));
    SetUpBuildKind(engine, options);

    std::unique_ptr<engine::HiddenGlContext>& offscreen = offscreen_;
    std::unique_ptr<engine::SdlWindow>& window = window_;
    if (screenshot) {
        std::string why;
        offscreen = engine::HiddenGlContext::Create(options.width * 2, options.height * 2, &why);
        if (!offscreen) {
            std::fprintf(stderr, "skystrike: cannot render the screenshot: %s\n", why.c_str());
            return 3;
        }
        offscreen->MakeCurrent();
        engine::Screen::SetSize(offscreen->width(), offscreen->height());
        engine::Log::Info("Rendering offscreen: " + offscreen->description());
    } else if (!options.headless) {
        std::string why;
        engine::SdlWindow::Settings settings;
        settings.width = options.width;
        settings.height = options.height;
        window = engine::SdlWindow::Open(settings, &why);
        if (!window) {
            std::fprintf(stderr, "skystrike: cannot open the window: %s (--headless runs without one)\n",
                         why.c_str());
            return 3;
        }
        engine::Log::Info("Window " + std::to_string(window->drawableWidth()) + "x" +
                          std::to_string(window->drawableHeight()) + ", " + window->description() +
                          (window->vsync() ? ", vsync" : ", no vsync"));
    } else {
        engine::Screen::SetSize(options.width * 2, options.height * 2);
    }

    auto& renderWorld = engine.system<engine::RenderWorld>();
    backendReset_.world = &renderWorld;
    if (offscreen || window) {
        auto backend = engine::gl::GlRenderBackend::Create();
        if (backend) {
            gl_ = backend.get();
            renderWorld.SetBackend(std::move(backend));
        } else if (screenshot) {
            std::fprintf(stderr, "skystrike: cannot render the screenshot: the GL renderer does not start (see the log)\n");
            return 3;
        } else {
            engine::Log::Warning("The GL renderer does not start; the window stays empty (see the error above)");
        }
    }
    if (window) {
        auto& mixer = engine.system<engine::AudioMixerSystem>();
        if (auto device = engine::SdlAudioDevice::Open(mixer)) mixer.SetDevice(std::move(device));
    }

    engine::InputSystem::current();
    if (replay) {
        replaySteps_ = replay->FrameSteps();
        engine::Log::Info("Replaying " + std::to_string(replay->events.size()) + " input events from " +
                          options.replayPath);
        engine.system<engine::InputReplay>().Play(std::move(*replay));
    }
    recorder_ = options.recordPath.empty() ? nullptr : &engine.system<engine::InputRecorder>();
    if (recorder_) recorder_->Start();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (hooks.onStart) hooks.onStart(engine);

    game::RegisterScenes();
    // A broken configuration stops the run before the first frame, with the one error that names
    // the file and the JSON path (already in the log).
    if (!game::ConfigsLoader::LoadAll()) {
        std::fprintf(stderr, "skystrike: %s\n", game::ConfigsLoader::LastError().c_str());
        return 1;
    }
    if (!options.sdkShow.empty()) engine::Platform::sdk().ShowInterstitial(options.sdkShow, {});
    if (options.showcase) {
        RegisterShowcaseScene();
        engine::SceneManager::LoadScene(kShowcaseScene);
    } else {
        engine::SceneManager::LoadScene(game::Constants::FirstInitScene);
    }

    fixedDt_ = static_cast<float>(options.fixedDt);
    panelOpened_ = options.openPanel.empty();
    interactive_ = options.showcase;
    wallStart_ = std::chrono::steady_clock::now();
    return -1;
}

bool Session::Frame() {
    if (stopRequested || engine::Application::quitRequested()) return false;
    if (frameBudget_ >= 0 && frame_ >= frameBudget_) return false;
    if (!fixedStep_ && options_.seconds && played_ >= *options_.seconds) return false;
    float dt = fixedDt_;
    if (window_) {
        window_->PumpEvents();
        if (engine::Application::quitRequested()) return false;
        if (window_->minimized()) {
#if !defined(__EMSCRIPTEN__)
            // Nothing to show: rest until the window comes back instead of spinning (a page
            // gets no animation frames while hidden).
            window_->WaitForEvents(100);
#endif
            pacer_.Reset();
            return true;
        }
        window_->SyncNeverSleep();
        dt = static_cast<float>(pacer_.NextDelta(kMaxFrameSeconds));
    }
    if (frame_ < static_cast<long long>(replaySteps_.size())) dt = replaySteps_[static_cast<size_t>(frame_)];
    engine_.Tick(dt);
    ++frame_;
    const char* interactiveNow = interactive_ ? nullptr : InteractiveScreen();
    if (!panelOpened_) panelOpened_ = OpenPanelWhenReady(options_.openPanel);
    played_ += static_cast<double>(dt);

    // The window's own keys work while an advertisement holds the game's input.
    const engine::InputSystem& device = engine::InputSystem::current();
    if (gl_ && device.keyDown(engine::Key::F3)) gl_->showStats = !gl_->showStats;
    if (window_ && device.keyDown(engine::Key::F11)) window_->ToggleFullscreen();
    if (screenshot_ && frame_ == options_.screenshotFrame) {
        if (!WriteScreenshot(*gl_, options_.screenshotPath)) {
            exitCode_ = 1;
            return false;
        }
    }
    if (window_) window_->SwapBuffers();
    if (interactiveNow) {
        // Once the frame that shows it is out (swapped in a window). tools/perf-budget reads
        // this line: keep its words.
        interactive_ = true;
        engine::Log::Info(std::string("Interactive: ") + interactiveNow + " after " +
                          std::to_string(SecondsSinceProcessStart() * 1000.0) + " ms since start, frame " +
                          std::to_string(frame_));
        std::fflush(stdout);
        if (options_.exitWhenInteractive) return false;
    }
#if !defined(__EMSCRIPTEN__)
    // The browser paces a page by its animation frames; sleeping there would only stall it.
    if (window_) {
        pacer_.Wait(engine::FramePacer::FrameSeconds(engine::Application::targetFrameRate(), window_->vsync()));
    }
#endif
    return true;
}

int Session::Finish() {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    engine::Log::Info("Skystrike: " + std::to_string(frame_) + " frames (" + std::to_string(played_) +
                      " s of play) in " + std::to_string(wall) + " s");
    if (recorder_) {
        recorder_->Stop();
        std::string why;
        if (recorder_->Save(options_.recordPath, &why)) {
            engine::Log::Info("Input recorded: " + options_.recordPath + " (" +
                              std::to_string(recorder_->recordingSoFar().events.size()) + " events)");
        } else {
            std::fprintf(stderr, "skystrike: the recording is lost: %s\n", why.c_str());
            exitCode_ = 1;
        }
    }
    engine_.store().Save();
    if (hooks_.onFinish) hooks_.onFinish(engine_);
    return exitCode_ != 0 ? exitCode_ : engine_.settings().exitCode;
}


#if defined(__EMSCRIPTEN__)
// The page's run: it outlives main(), which returns into the browser's frame loop.
std::unique_ptr<Session> pageSession;

void PageFrame(void* session) {
    if (static_cast<Session*>(session)->Frame()) return;
    emscripten_cancel_main_loop();
    const int code = pageSession->Finish();
    engine::Log::Info("Skystrike: the run ended with exit code " + std::to_string(code));
    pageSession.reset();
}
#endif

}  // namespace

int RunGame(const Options& options, const RunHooks& hooks) {
    stopRequested = false;
#if defined(__EMSCRIPTEN__)
    pageSession = std::make_unique<Session>(options, hooks);
    if (const int code = pageSession->Start(); code >= 0) {
        pageSession.reset();
        return code;
    }
    // Every animation frame plays one frame; main() returns at once and the runtime stays.
    emscripten_set_main_loop_arg(&PageFrame, pageSession.get(), 0, 0);
    return 0;
#else
    Session session(options, hooks);
    if (const int code = session.Start(); code >= 0) return code;
    while (session.Frame()) {
    }
    return session.Finish();
#endif
}

int RunStoreCommand(const Options& options) {
    const auto& cmd = options.storeCommand;
    const std::string& verb = cmd[0];
    static const std::map<std::string, size_t, std::less<>> kArgumentCounts = {
        {"dump", 0}, {"get", 1}, {"set", 2}, {"set-int", 2}, {"delete", 1}};
    auto known = kArgumentCounts.find(verb);
    if (known == kArgumentCounts.end()) {
        std::fprintf(stderr, "skystrike store: unknown verb '%s' (dump, get, set, set-int, delete)\n",
                     verb.c_str());
        return 2;
    }
    if (cmd.size() != known->second + 1) {
        std::fprintf(stderr, "skystrike store %s: expected %zu argument(s)\n", verb.c_str(), known->second);
        return 2;
    }
    const std::filesystem::path path = options.storePath.empty() ? engine::KeyValueStore::DefaultPath()
                                                                 : std::filesystem::path(options.storePath);

    // Looking never moves, creates or changes a file, whatever is found there.
    if (verb == "get" || verb == "dump") {
        std::string why;
        auto store = engine::KeyValueStore::OpenReadOnly(path, why);
        if (!store) {
            std::fprintf(stderr, "skystrike store %s: %s\n", verb.c_str(), why.c_str());
            return 1;
        }
        if (verb == "dump") {
            for (const auto& e : store->Entries()) {
                if (e.isInt) {
                    std::printf("%s\t(int)\t%d\n", e.key.c_str(), e.intValue);
                } else {
                    std::printf("%s\t(string)\t%s\n", e.key.c_str(), e.text.c_str());
                }
            }
            return 0;
        }
        if (!store->HasKey(cmd[1])) {
            std::fprintf(stderr, "no key '%s'\n", cmd[1].c_str());
            return 1;
        }
        std::string s = store->GetString(cmd[1], "\x01");
        if (s == "\x01") {
            std::printf("%d\n", store->GetInt(cmd[1]));
        } else {
            std::printf("%s\n", s.c_str());
        }
        return 0;
    }

    if (verb == "set-int") {
        int32_t value = 0;
        try {
            size_t used = 0;
            long v = std::stol(cmd[2], &used);
            if (used != cmd[2].size() || v < INT32_MIN || v > INT32_MAX) throw std::out_of_range("int");
            value = static_cast<int32_t>(v);
        } catch (...) {
            std::fprintf(stderr, "set-int: '%s' is not a 32-bit integer\n", cmd[2].c_str());
            return 2;
        }
        return EditStore(path, [&](engine::KeyValueStore& store) { store.SetInt(cmd[1], value); });
    }
    if (verb == "set") {
        return EditStore(path, [&](engine::KeyValueStore& store) { store.SetString(cmd[1], cmd[2]); });
    }
    return EditStore(path, [&](engine::KeyValueStore& store) { store.DeleteKey(cmd[1]); });
}

}  // namespace app
