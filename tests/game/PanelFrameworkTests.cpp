/*
 * Runs the panel classes on simulated frames: the appear effects on their own, whole panels opened
 * and hidden inside the real application context, the mediator that initialises them, and panels
 * built from JSON templates. Most panel tests open or build a panel, call its hide, and advance
 * frames until signals report the outcome. PanelTest records the hidden and unloaded scene types
 * in two vectors, so a missing, repeated or misordered announcement shows as a vector mismatch.
 * Several tests set the time scale to 0 first, which leaves real time as the one clock that can
 * move an animation. Tables of cases feed the parameterised tests, and their expected numbers
 * depend on the panel configs and templates defined here.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/PauseManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Scenes/PanelScenes.h"
#include "game/Views/Panels/Base/AppearEffectAlphaCanvas.h"
#include "game/Views/Panels/Base/AppearEffectAlphaImage.h"
#include "game/Views/Panels/Base/AppearEffectFromSide.h"
#include "game/Views/Panels/Base/AppearEffectScale.h"
#include "game/Views/Panels/Base/BasePanelMediator.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "game/Views/Panels/Base/PanelComponents.h"
#include "game/Views/Panels/LevelUpPanel/LevelUpPanelView.h"
#include "game/Views/Panels/LevelUpPanel/UpgradeButton.h"
#include "MainContextFixture.h"
#include "support/CaseName.h"

namespace {

using game::AppearEffect;
using game::BasePanelView;
using game::SceneInfo;
using game::SceneInfoPtr;
using game::SceneType;

// Seconds per simulated frame. Tick counts are chosen against it: 26 frames are 1.3 s, which
// clears a 1.1 s show, and 4 frames are 0.2 s. Changing it shifts every moment at which the tests
// look.
constexpr float kDt = 0.05f;

// Gives the object a RectTransform in place of a plain Transform. AddFromSide dereferences the
// cast to RectTransform at once, so objects meant for it have to be made here.
engine::GameObject& UiObject(const char* name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create<engine::RectTransform>(name, parent);
}

// ---- the four appear effects, on real time while the game's time stands still ----

struct EffectCase {
    std::string name;
    // Adds the effect (and what it animates) to a fresh UI object and authors its own fields.
    std::function<AppearEffect&(engine::GameObject&)> add;
    // The animated value, relative to where the object was authored for movements.
    std::function<glm::vec4(engine::GameObject&, AppearEffect&)> read;
    // What the tweens run on (the kill target).
    std::function<const void*(engine::GameObject&)> target;
    // Expected readings at three moments, compared over all four components. A single number such
    // as an alpha is spread over the four by glm::vec4(x), and a position or scale leaves the last
    // one at 0.
    glm::vec4 atShowStart;
    glm::vec4 afterShow;
    glm::vec4 afterHide;
};

// GoogleTest finds this overload through argument-dependent lookup and prints a failing case by
// its name instead of dumping the bytes of the struct. The other case types have one for the same
// reason.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

// The cast is unchecked, so this reader fits only rows whose add function creates an
// AppearEffectFromSide. Subtracting startPosition makes the expected values independent of where
// the object was placed.
glm::vec4 FromSideOffset(engine::GameObject& go, AppearEffect& effect) {
    auto& side = static_cast<game::AppearEffectFromSide&>(effect);
    return glm::vec4(go.transform().localPosition() - side.startPosition, 0.0f);
}

// A side gives only a direction; hideRange gives the distance, for the show as well as the hide.
// The side (3, 4, 0) has length 5, so the part starts at (0.6, 0.8) * 500 = (300, 400) from its
// place, and (0, -2, 0) ends at (0, -500). The anchored position is away from zero so that offsets
// are tied to startPosition and not to the origin.
game::AppearEffectFromSide& AddFromSide(engine::GameObject& go, glm::vec3 showSide, glm::vec3 hideSide) {
    go.transformAs<engine::RectTransform>()->SetAnchoredPosition({120.0f, -80.0f});
    auto& e = go.AddComponent<game::AppearEffectFromSide>();
    e.showSide = showSide;
    e.hideSide = hideSide;
    e.hideRange = 500.0f;
    return e;
}

// Tweens are looked up by bare address, so this has to be the same pointer the effect hands to its
// tweens; the type is lost in the conversion to void.
const void* TransformOf(engine::GameObject& go) { return &go.transform(); }

// The table is built on the first call, so the suite's instantiation can read it whatever the
// order of static initialisation.
const std::vector<EffectCase>& EffectCases() {
    static const std::vector<EffectCase> cases = {
        {"AlphaCanvas",
         [](engine::GameObject& go) -> AppearEffect& {
             // An authored alpha of 0.7 is neither end of the fade. The expected 0 and 1 can
             // therefore come only from the effect, which fades to full alpha and does not return
             // to the authored one.
             go.AddComponent<engine::CanvasGroup>().SetAlpha(0.7f);
             return go.AddComponent<game::AppearEffectAlphaCanvas>();
         },
         [](engine::GameObject& go, AppearEffect&) { return glm::vec4(go.GetComponent<engine::CanvasGroup>()->alpha()); },
         [](engine::GameObject& go) -> const void* { return go.GetComponent<engine::CanvasGroup>(); },
         glm::vec4(0.0f), glm::vec4(1.0f), glm::vec4(0.0f)},
        {"AlphaImage",
         [](engine::GameObject& go) -> AppearEffect& {
             // Three different colour channels reveal an effect that touches more than alpha. The
             // alpha of 0.9 is expected to end at 1, not at its authored value.
             go.AddComponent<engine::Image>().color = {0.2f, 0.4f, 0.6f, 0.9f};
             return go.AddComponent<game::AppearEffectAlphaImage>();
         },
         [](engine::GameObject& go, AppearEffect&) { return go.GetComponent<engine::Image>()->color; },
         [](engine::GameObject& go) -> const void* { return go.GetComponent<engine::Image>(); },
         {0.2f, 0.4f, 0.6f, 0.0f}, {0.2f, 0.4f, 0.6f, 1.0f}, {0.2f, 0.4f, 0.6f, 0.0f}},
        {"FromSide",
         [](engine::GameObject& go) -> AppearEffect& { return AddFromSide(go, {3, 4, 0}, {0, -2, 0}); },
         &FromSideOffset, &TransformOf, {300.0f, 400.0f, 0.0f, 0.0f}, glm::vec4(0.0f), {0.0f, -500.0f, 0.0f, 0.0f}},
        // A side shorter than 0.00001 is no direction: the panel part shows in place.
        {"FromSideWithoutShowSide",
         [](engine::GameObject& go) -> AppearEffect& { return AddFromSide(go, {0, 0.000001f, 0}, {-1, 0, 0}); },
         &FromSideOffset, &TransformOf, glm::vec4(0.0f), glm::vec4(0.0f), {-500.0f, 0.0f, 0.0f, 0.0f}},
        {"Scale",
         [](engine::GameObject& go) -> AppearEffect& {
             // The scale is not 1 on purpose: the show has to grow back to the authored (2, 2, 1),
             // and an effect that ended at unit scale would fail.
             go.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
             return go.AddComponent<game::AppearEffectScale>();
         },
         [](engine::GameObject& go, AppearEffect&) { return glm::vec4(go.transform().localScale(), 0.0f); },
         &TransformOf, glm::vec4(0.0f), {2.0f, 2.0f, 1.0f, 0.0f}, glm::vec4(0.0f)},
    };
    return cases;
}

// Needs the bare engine and no application context, as the effects are driven directly through
// Show and Hide.
class AppearEffectTest : public testsupport::EngineTest, public ::testing::WithParamInterface<EffectCase> {
protected:
    // The checks are non-fatal, so one failure still reports the remaining components, each with
    // its index and the moment it was read.
    void ExpectValue(const glm::vec4& actual, const glm::vec4& expected, const char* when) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << when << ", component " << i;
    }
};

TEST_P(AppearEffectTest, ShowsFromItsStartAndHidesOnRealTimeKillingTheShowStillRunning) {
    const EffectCase& c = GetParam();
    auto& canvas = UiObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& go = UiObject("Part", &canvas.transform());
    AppearEffect& effect = c.add(go);
    effect.showDelay = 0.1f;
    effect.showDuration = 1.0f;
    effect.showEase = engine::Ease::Linear;
    effect.hideDelay = 0.2f;
    effect.hideDuration = 0.3f;
    engine::Time::SetTimeScale(0.0f);  // the game is paused: panels still animate

    // The value is read before any frame passes. The start state has to be set by the call itself
    // and hold through the 0.1 s delay, or the part would be visible in its authored state until
    // the tween begins.
    effect.Show();
    ExpectValue(c.read(go, effect), c.atShowStart, "as the show starts");
    EXPECT_TRUE(engine::Tweens::IsTweening(c.target(go))) << "the show tweens even when it starts in place";
    Tick(26, kDt);  // delay + duration = 1.1 s
    ExpectValue(c.read(go, effect), c.afterShow, "after the show");

    // A hide in the middle of a show: the show would end at 1.1 s, after the hide (0.5 s).
    effect.Show();
    // 0.2 s is past the 0.1 s delay, so the show is already changing the value when the hide
    // arrives. Hide returns its delay plus duration, 0.2 + 0.3 = 0.5 s. The 1.5 s that follow
    // outlast the 0.9 s the show had left, so a show that was not killed would have written its
    // end value over the hidden state.
    Tick(4, kDt);
    EXPECT_FLOAT_EQ(effect.Hide(), 0.5f);
    Tick(30, kDt);
    ExpectValue(c.read(go, effect), c.afterHide, "after the hide");
    EXPECT_FALSE(engine::Tweens::IsTweening(c.target(go)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AppearEffectTest, ::testing::ValuesIn(EffectCases()),
                         [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

// ---- panels in the real context ----

// A panel scene as a designer would make it: a canvas root with the view, a group, and one child
// per effect (hideDelay, hideDuration).
struct PanelSpec {
    // LobbyPanel has a config entry that does not pause, so tests that keep this default leave the
    // pause state alone.
    SceneType type = SceneType::LobbyPanel;
    std::vector<std::pair<float, float>> hideTimes;
    bool animator = false;
    bool keepPausedOnHide = false;
};

// The base constructor has already started the context, which is why services and signals can be
// fetched in this constructor.
class PanelTest : public contexttest::MainContextTest {
protected:
    // Relaunch() would drop both listeners and the loader fetched here, so a test that calls it
    // has to set them up again.
    PanelTest() {
        auto panels = std::make_shared<game::PanelsConfig>();
        // PausePanel pauses, and game time runs again 0.5 s after its release; LobbyPanel does not
        // pause. WinPanel is left out deliberately as far as the cases go: "panel without a
        // config" relies on it having no entry.
        panels->PanelsConfigs.push_back({SceneType::PausePanel, true, 0.5f});
        panels->PanelsConfigs.push_back({SceneType::LobbyPanel, false, 0.0f});
        assets->panelsConfig = panels;
        // The context starts without its start-up steps, so the pause manager has to be
        // initialised by hand before a panel asks for a pause.
        Get<game::PauseManager>().Init();
        loader = &Get<game::ScenesLoader>();
        Get<game::PanelHiddenSignal>().AddListener([this](SceneType type) { hidden.push_back(type); });
        Get<game::OnSceneViewUnloadedSignal>().AddListener([this](const SceneInfoPtr& info) {
            if (info) unloaded.push_back(info->Type);
        });
    }

    // Wires by hand the references a template would set. It is static so that a scene builder can
    // call it without holding on to the fixture. With no hide times the panel has no effects, and
    // without the animator flag the view's animator stays unset.
    static BasePanelView& Build(const PanelSpec& spec) {
        auto& root = UiObject("Panel");
        root.AddComponent<engine::Canvas>();
        auto& group = root.AddComponent<engine::CanvasGroup>();
        auto& view = root.AddComponent<BasePanelView>();
        view.sceneType = spec.type;
        view.canvasGroup = &group;
        view.keepPausedOnHide = spec.keepPausedOnHide;
        if (spec.animator) view.animator = &root.AddComponent<engine::Animator>();
        for (const auto& [delay, duration] : spec.hideTimes) {
            auto& effect = UiObject("Part", &root.transform()).AddComponent<game::AppearEffectScale>();
            effect.hideDelay = delay;
            effect.hideDuration = duration;
            view.appearEffects.emplace_back(&effect);
        }
        return view;
    }
    // Registers the panel's scene, loads it through the loader and returns its view once loaded.
    BasePanelView& Open(const PanelSpec& spec) {
        // The spec is captured by value because the builder stays registered after this call
        // returns, when the caller's spec may be gone.
        engine::SceneManager::RegisterScene(std::string(ToString(spec.type)), [spec](engine::Scene) { Build(spec); });
        loader->LoadScene(spec.type);
        // Loading needs frames to complete, so the view is looked up only after them.
        Tick(4, kDt);
        auto* view = FindView();
        EXPECT_TRUE(view) << "the panel scene did not load";
        return *view;
    }
    // Finds the view by type alone, which identifies it as long as a test keeps a single panel
    // alive.
    static BasePanelView* FindView() { return engine::FindObjectOfType<BasePanelView>(); }
    // Looks the scene up under ToString(type), the name Open registers it with. A scene registered
    // by hand has to use the same name or it will look unloaded.
    static bool IsLoaded(SceneType type) {
        return engine::SceneManager::GetSceneByName(std::string(ToString(type))).isLoaded();
    }

    // Belongs to the context and is valid until Relaunch() or DropContext().
    game::ScenesLoader* loader = nullptr;
    // Filled in the order the signal fires, with duplicates kept, so comparing it with a
    // one-element vector also proves that the panel was announced just once.
    std::vector<SceneType> hidden;
    std::vector<SceneType> unloaded;
};

// The expected delay is the largest delay + duration among the effects: 0.2 + 0.1, 0.3 + 0.5 and
// 0.0 + 0.6 give 0.8 s. If that comes to zero, an animator makes it 1.0 s, and without an animator
// there is no wait.
struct HideDelayCase {
    std::string name;
    std::vector<std::pair<float, float>> hideTimes;
    bool animator;
    float expectedDelay;
};

void PrintTo(const HideDelayCase& c, std::ostream* os) { *os << c.name; }

class PanelHideDelayTest : public PanelTest, public ::testing::WithParamInterface<HideDelayCase> {};

TEST_P(PanelHideDelayTest, TheHideWaitsForTheLongestEffectOnRealTimeThenUnloadsThePanel) {
    const HideDelayCase& c = GetParam();
    PanelSpec spec;
    spec.hideTimes = c.hideTimes;
    spec.animator = c.animator;
    BasePanelView& view = Open(spec);
    // With game time stopped, a wait that counted scaled time would never end and the loop below
    // would run out.
    engine::Time::SetTimeScale(0.0f);

    view.Hide();
    EXPECT_TRUE(view.IsHiding());
    // Input is cut off by the Hide call itself, before any frame passes, so the panel takes no
    // clicks while it animates away.
    EXPECT_FALSE(view.canvasGroup->interactable);
    int frames = 0;
    // Counts the frames until the panel is announced as hidden. The cap of 100 frames is 5 s
    // against a longest expected wait of 1 s, so a hide that never ends fails the size check
    // instead of hanging the run.
    while (hidden.empty() && frames < 100) {
        Tick(1, kDt);
        ++frames;
    }
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0], SceneType::LobbyPanel);
    // The wait ends in the first frame at or past the delay (a zero wait: the next frame).
    EXPECT_NEAR(static_cast<float>(frames) * kDt, std::max(c.expectedDelay, kDt), kDt * 1.01f);
    // The unload gets a few more frames to finish and is reported through its own signal,
    // separately from the hide.
    Tick(4, kDt);
    EXPECT_FALSE(IsLoaded(SceneType::LobbyPanel));
    EXPECT_EQ(unloaded, std::vector<SceneType>{SceneType::LobbyPanel});
}

// An effect of any length takes precedence over the animator: 0.1 + 0.4 gives 0.5 s, not 1.0 s. An
// effect whose times add up to zero counts as nothing to play, so the animator's 1.0 s applies.
// The names contain spaces, which GoogleTest does not accept in test names, so they go through
// CaseName.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelHideDelayTest,
    ::testing::Values(HideDelayCase{"longest of three effects", {{0.2f, 0.1f}, {0.3f, 0.5f}, {0.0f, 0.6f}}, false, 0.8f},
                      HideDelayCase{"effects and an animator", {{0.1f, 0.4f}}, true, 0.5f},
                      HideDelayCase{"animator alone", {}, true, 1.0f},
                      HideDelayCase{"nothing to play", {}, false, 0.0f},
                      HideDelayCase{"effects of no length and an animator", {{0.0f, 0.0f}}, true, 1.0f}),
    [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

// The second call comes in the same frame as the first, the third 0.2 s into the 0.4 s hide. The
// vectors would show a repeated signal; the log is checked as well, since a second unload request
// could be refused with a message and raise no signal.
TEST_F(PanelTest, HidingAgainWhileHidingRunsOneHideOneUnloadAndOneAnnouncement) {
    PanelSpec spec;
    spec.hideTimes = {{0.0f, 0.4f}};
    BasePanelView& view = Open(spec);
    view.Hide();
    view.Hide();
    Tick(4, kDt);
    view.Hide();
    Tick(20, kDt);
    EXPECT_EQ(hidden, std::vector<SceneType>{SceneType::LobbyPanel});
    EXPECT_EQ(unloaded, std::vector<SceneType>{SceneType::LobbyPanel});
    EXPECT_FALSE(log().Contains("Multiple scene unload attempts"));
}

// Only a panel whose config pauses and which does not keep the pause releases it; the other
// combinations leave the game paused.
struct PauseCase {
    std::string name;
    SceneType type;
    bool keepPausedOnHide;
    bool pausedAfterHide;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PanelPauseTest : public PanelTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PanelPauseTest, APausingPanelReleasesAtTheStartOfItsHideAndTimeRunsAfterDelayAfterClose) {
    const PauseCase& c = GetParam();
    game::PauseManager& pause = Get<game::PauseManager>();
    PanelSpec spec;
    spec.type = c.type;
    spec.keepPausedOnHide = c.keepPausedOnHide;
    // The hide lasts 2 s, far longer than the 0.5 s DelayAfterClose. Time that runs again at 0.6 s
    // therefore shows that the delay counts from the start of the hide and not from its end.
    spec.hideTimes = {{0.0f, 2.0f}};
    BasePanelView* view = nullptr;
    if (c.type == SceneType::PausePanel) {
        view = &Open(spec);  // the loader pauses as it opens it
    } else {
        // Over a game paused by someone else; built directly, as the loader holds panels back.
        Get<game::GamePauseWithDelaySignal>().Dispatch(true, 0.0f);
        view = &Build(spec);
        Tick(1, kDt);
    }
    // Both ways of opening have to arrive at the same paused state, or the checks after the hide
    // would prove nothing.
    ASSERT_TRUE(pause.IsPause);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);

    view->Hide();
    EXPECT_EQ(pause.IsPause, c.pausedAfterHide) << "the release comes with the start of the hide";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "game time waits for DelayAfterClose";
    Tick(8, kDt);  // 0.4 s of the 0.5 s
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Now 0.6 s after the hide began: past the 0.5 s delay, well inside the 2 s animation.
    Tick(4, kDt);
    EXPECT_EQ(engine::Time::timeScale(), c.pausedAfterHide ? 0.0f : 1.0f);
    EXPECT_TRUE(hidden.empty()) << "the panel itself is still hiding";
    // 3.6 s in all, past the end of the hide. Finishing it must neither pause the game again nor
    // release a pause that was kept.
    Tick(60, kDt);
    EXPECT_EQ(pause.IsPause, c.pausedAfterHide);
    EXPECT_EQ(engine::Time::timeScale(), c.pausedAfterHide ? 0.0f : 1.0f);
}

// The last two rows have keepPausedOnHide off and still end paused: a panel that is not configured
// to pause must not lift a pause that something else requested.
INSTANTIATE_TEST_SUITE_P(Cases, PanelPauseTest,
                         ::testing::Values(PauseCase{"pausing panel", SceneType::PausePanel, false, false},
                                           PauseCase{"pausing panel that keeps the pause", SceneType::PausePanel,
                                                     true, true},
                                           PauseCase{"panel that does not pause", SceneType::LobbyPanel, false, true},
                                           PauseCase{"panel without a config", SceneType::WinPanel, false, true}),
                         [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

// ---- the mediator ----

class CountingPanelView : public BasePanelView {
public:
    // Replaces the base Init entirely, so the test measures just how often the mediator calls it.
    void Init() override { ++inits; }
    int inits = 0;
};

// Stands in for a panel's own mediator that overrides the signal handlers.
class RecordingMediator : public game::BasePanelMediator {
public:
    void OnSceneViewLoaded(const SceneInfoPtr& info) override {
        // Recorded before the base handler runs, null records included, so the list shows what
        // arrived and not what was acted on. The call to the base keeps the initialising logic
        // under test.
        seen.push_back(info);
        BasePanelMediator::OnSceneViewLoaded(info);
    }
    // Does not forward to the base; the test needs only to know that the unload arrived.
    void OnSceneViewUnloaded(const SceneInfoPtr& info) override { unloadedSeen.push_back(info); }
    std::vector<SceneInfoPtr> seen;
    std::vector<SceneInfoPtr> unloadedSeen;
};

TEST_F(PanelTest, TheMediatorInitialisesItsPanelOnceOnTheLoadOfItsOwnType) {
    // The panel is not loaded as a scene here, so the test dispatches the load and unload signals
    // itself.
    auto& view = UiObject("Panel").AddComponent<CountingPanelView>();
    view.sceneType = SceneType::BuyBooster;
    RecordingMediator mediator;
    // Wired by hand in this order: services first, then the view, and last OnRegister, after which
    // the signals reach the mediator.
    mediator.Inject(injection());
    mediator.SetPanelView(&view);
    mediator.OnRegister();
    auto& loaded = Get<game::OnSceneViewLoadedSignal>();

    // initsAfter is the running total after the step, not the number of calls the step adds.
    struct Step {
        SceneInfoPtr info;
        int initsAfter;
    };
    // An absent record and another panel's type must be ignored, the third step initialises, and a
    // repeated load of the same type with a different second value must not do so again: 0, 0, 1,
    // 1.
    const Step steps[] = {
        {nullptr, 0},
        {std::make_shared<SceneInfo>(SceneInfo{SceneType::LobbyPanel, {}}), 0},
        {std::make_shared<SceneInfo>(SceneInfo{SceneType::BuyBooster, 3}), 1},
        {std::make_shared<SceneInfo>(SceneInfo{SceneType::BuyBooster, 4}), 1},
    };
    for (const Step& step : steps) {
        loaded.Dispatch(step.info);
        EXPECT_EQ(view.inits, step.initsAfter) << (step.info ? ToString(step.info->Type) : "absent record");
    }
    // All four dispatches arrive, the null one included, so the choice by type is made in the base
    // handler and not by the subscription. An override has to expect null and foreign records.
    EXPECT_EQ(mediator.seen.size(), 4u) << "a panel's own handler is the one the signal calls";
    EXPECT_TRUE(mediator.initialised());
    // This is the LobbyPanel record: unloads of other panels reach the handler too.
    Get<game::OnSceneViewUnloadedSignal>().Dispatch(steps[1].info);
    EXPECT_EQ(mediator.unloadedSeen.size(), 1u);

    // The mediator is local to the test while the signals live on in the context, so removal has
    // to detach it before it goes out of scope.
    mediator.OnRemove();
    loaded.Dispatch(steps[2].info);
    EXPECT_EQ(mediator.seen.size(), 4u) << "no listener is left after the removal";
}

// ---- authoring ----

TEST_F(PanelTest, CollectAppearEffectsTakesTheChildrenInOrderButNotThePanelItself) {
    auto& root = UiObject("Panel");
    // An effect on the panel's own object, which must not be collected.
    root.AddComponent<game::AppearEffectScale>();
    auto& first = UiObject("First", &root.transform());
    auto& a = first.AddComponent<game::AppearEffectScale>();
    // Nested one level deeper to fix the order as depth-first: a, b, c. A breadth-first walk would
    // give a, c, b.
    auto& b = UiObject("Inner", &first.transform()).AddComponent<game::AppearEffectAlphaCanvas>();
    // A child without an effect must add no entry, not even a null one.
    UiObject("Plain", &root.transform());
    auto& c = UiObject("Last", &root.transform()).AddComponent<game::AppearEffectFromSide>();
    auto& view = root.AddComponent<BasePanelView>();
    // A stale entry put in beforehand: collecting has to replace the list, and appending to it
    // would leave four entries.
    view.appearEffects.emplace_back(root.GetComponent<game::AppearEffectScale>());

    view.CollectAppearEffects();
    std::vector<AppearEffect*> got;
    for (const auto& h : view.appearEffects) got.push_back(h.Get());
    EXPECT_EQ(got, (std::vector<AppearEffect*>{&a, &b, &c}));
}

// Component types are registered before a template is parsed, so that names such as BasePanelView
// can be resolved.
class PanelTemplateTest : public PanelTest {
protected:
    PanelTemplateTest() { game::RegisterPanelComponents(); }
};

// References are paths from the component's own object, with "." for that object itself. The
// refusal cases edit this text by searching for exact pieces of it, spacing included, so a change
// here can break their search strings.
constexpr const char* kPanelTemplate = R"({
  "name": "Pause", "rectTransform": {},
  "components": [
    {"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "Animator"},
    {"type": "BasePanelView", "sceneType": "PausePanel", "keepPausedOnHide": true, "animator": ".",
     "canvasGroup": ".", "appearEffects": ["Window", "Window/Shade", "Banner"]}],
  "children": [
    {"name": "Window", "rectTransform": {},
     "components": [{"type": "AppearEffectScale", "showDelay": 0.1, "showDuration": 0.4, "showEase": "OutBack",
                     "hideDelay": 0.05, "hideDuration": 0.2, "hideEase": "InBack"}],
     "children": [{"name": "Shade", "rectTransform": {},
                   "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}, {"type": "AppearEffectAlphaImage"}]}]},
    {"name": "Banner", "rectTransform": {"anchoredPosition": [0, 300]},
     "components": [{"type": "CanvasGroup"}, {"type": "AppearEffectAlphaCanvas"},
                    {"type": "AppearEffectFromSide", "showSide": [0, 1, 0], "hideSide": [-1, 0, 0],
                     "hideRange": 1500, "showEase": "InOutSine"}]}]
})";

TEST_F(PanelTemplateTest, APanelTemplateSetsTheViewAndEveryEffectField) {
    auto prefab = engine::JsonPrefab::Parse(kPanelTemplate, "Pause.json");
    // The prefab could be null with nothing logged, so the message guards against reading the
    // first entry of an empty list.
    ASSERT_TRUE(prefab) << (log().errors().empty() ? "" : log().errors()[0]);
    engine::GameObject& root = engine::Instantiate(*prefab);
    auto* view = root.GetComponent<BasePanelView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Type(), SceneType::PausePanel);
    EXPECT_TRUE(view->keepPausedOnHide);
    EXPECT_EQ(view->Animator(), root.GetComponent<engine::Animator>());
    EXPECT_EQ(view->canvasGroup.Get(), root.GetComponent<engine::CanvasGroup>());

    engine::GameObject& window = root.transform().Find("Window")->gameObject();
    engine::GameObject& shade = root.transform().Find("Window/Shade")->gameObject();
    engine::GameObject& banner = root.transform().Find("Banner")->gameObject();
    // Three paths give three entries, although Banner carries two effects: a path yields one
    // effect per object.
    ASSERT_EQ(view->appearEffects.size(), 3u);
    EXPECT_EQ(view->appearEffects[0].Get(), window.GetComponent<game::AppearEffectScale>());
    EXPECT_EQ(view->appearEffects[1].Get(), shade.GetComponent<game::AppearEffectAlphaImage>());
    EXPECT_EQ(view->appearEffects[2].Get(), banner.GetComponent<AppearEffect>()) << "the first effect on the object";

    auto* scale = window.GetComponent<game::AppearEffectScale>();
    EXPECT_FLOAT_EQ(scale->showDelay, 0.1f);
    EXPECT_FLOAT_EQ(scale->showDuration, 0.4f);
    EXPECT_EQ(scale->showEase, engine::Ease::OutBack);
    EXPECT_FLOAT_EQ(scale->hideDelay, 0.05f);
    EXPECT_FLOAT_EQ(scale->hideDuration, 0.2f);
    EXPECT_EQ(scale->hideEase, engine::Ease::InBack);
    // The template does not name this reference, nor the image and canvas group checked below;
    // each effect takes them from its own object.
    EXPECT_EQ(scale->rt.Get(), window.transformAs<engine::RectTransform>());

    auto* fade = shade.GetComponent<game::AppearEffectAlphaImage>();
    EXPECT_EQ(fade->image.Get(), shade.GetComponent<engine::Image>()) << "taken when the object is created";
    EXPECT_EQ(fade->startColor, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(banner.GetComponent<game::AppearEffectAlphaCanvas>()->canvasGroup.Get(),
              banner.GetComponent<engine::CanvasGroup>());

    auto* side = banner.GetComponent<game::AppearEffectFromSide>();
    EXPECT_EQ(side->showSide, glm::vec3(0, 1, 0));
    EXPECT_EQ(side->hideSide, glm::vec3(-1, 0, 0));
    EXPECT_FLOAT_EQ(side->hideRange, 1500.0f);
    EXPECT_EQ(side->showEase, engine::Ease::InOutSine);
    // The resting place is the template's own position, taken before any show has moved the
    // banner.
    EXPECT_EQ(side->startPosition, banner.transform().localPosition());
}

// One edit to the template and the refusal it must cause: from is replaced by to, and error is a
// part of the expected message.
struct BadTemplateCase {
    std::string name;
    std::string from;
    std::string to;
    // A path to the field with indices counted from zero: /children/0/components/0/showEase is the
    // first component of Window, and /components/3 is the BasePanelView, after Canvas, CanvasGroup
    // and Animator.
    std::string error;
};

void PrintTo(const BadTemplateCase& c, std::ostream* os) { *os << c.name; }

class BadPanelTemplateTest : public PanelTemplateTest, public ::testing::WithParamInterface<BadTemplateCase> {};

TEST_P(BadPanelTemplateTest, IsRefusedNamingTheField) {
    const BadTemplateCase& c = GetParam();
    std::string text = kPanelTemplate;
    // Replaces the first occurrence. If the template has changed and the piece is no longer found,
    // the test stops here instead of parsing an unedited template.
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    EXPECT_FALSE(engine::JsonPrefab::Parse(text, "Pause.json"));
    // Exactly one error: a bad field must not set off further messages.
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find(c.error), std::string::npos) << log().errors()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPanelTemplateTest,
    ::testing::Values(
        BadTemplateCase{"unknown ease", "\"OutBack\"", "\"Bouncy\"", "/children/0/components/0/showEase: expected one of"},
        BadTemplateCase{"effect path to an object without one", "\"Window/Shade\", \"Banner\"]",
                        "\"Window/Shade\", \"Window/Missing\"]", "/components/3/appearEffects/2"},
        BadTemplateCase{"negative duration", "\"showDuration\": 0.4", "\"showDuration\": -0.4",
                        "/children/0/components/0/showDuration"},
        BadTemplateCase{"unknown scene type", "\"PausePanel\"", "\"Pause\"", "/components/3/sceneType"}),
    [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

// ---- the level-up panel, from its shipped template ----

namespace levelup {

using game::UpgradeType;

class LevelUpPanelTest : public PanelTest {
protected:
    LevelUpPanelTest() {
        // Points resource loading at the source assets, so the panel comes from the shipped
        // template and sprites and not from a copy made for the test. The macro has to be defined
        // by the build.
        engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
        game::RegisterPanelComponents();
        // Uses the game's own scene builder in place of Build. The name has to equal
        // ToString(SceneType::LevelUpPanel), which IsLoaded searches for.
        engine::SceneManager::RegisterScene("LevelUpPanel",
                                            [](engine::Scene scene) { game::BuildPanelScene(SceneType::LevelUpPanel, scene); });
    }
};

struct UpgradeCase {
    UpgradeType type;
    const char* label;
    // A pointer to the member that holds this upgrade's count, so one test body can read whichever
    // counter belongs to its case.
    int game::ProgressManager::*counter;
};

void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << ToString(c.type); }

// The order matters: the template test compares row i with button i of the view, so reordering
// either side fails it.
const std::vector<UpgradeCase>& Upgrades() {
    static const std::vector<UpgradeCase> table = {
        {UpgradeType::ReloadTime, "Reload time", &game::ProgressManager::ReloadTimeBuff},
        {UpgradeType::Range, "Range", &game::ProgressManager::RangeBuff},
        {UpgradeType::AmountOfBombs, "More bombs", &game::ProgressManager::AmountOfBombsBuff},
        {UpgradeType::FlySpeed, "Fly speed", &game::ProgressManager::FlySpeedBuff},
    };
    return table;
}

TEST_F(LevelUpPanelTest, ItsSceneIsBuiltFromTheTemplateWithOneButtonPerUpgrade) {
    // Built directly with a default scene, without the loader, so this test covers the template
    // alone.
    game::BuildPanelScene(SceneType::LevelUpPanel, {});
    ASSERT_TRUE(log().errors().empty()) << log().errors()[0];
    auto* view = engine::FindObjectOfType<game::LevelUpPanelView>();
    ASSERT_TRUE(view);
    engine::GameObject& root = view->gameObject();
    EXPECT_EQ(root.name, "LevelUpPanel");
    EXPECT_TRUE(root.GetComponent<engine::Canvas>());
    EXPECT_EQ(view->Type(), SceneType::LevelUpPanel);
    EXPECT_EQ(view->canvasGroup.Get(), root.GetComponent<engine::CanvasGroup>());

    // The order is that of the template's list: the backdrop fades, the window scales.
    ASSERT_EQ(view->appearEffects.size(), 2u);
    EXPECT_TRUE(dynamic_cast<game::AppearEffectAlphaCanvas*>(view->appearEffects[0].Get()));
    EXPECT_EQ(&view->appearEffects[0]->gameObject(), &root.transform().Find("Backdrop")->gameObject());
    EXPECT_TRUE(dynamic_cast<game::AppearEffectScale*>(view->appearEffects[1].Get()));
    EXPECT_EQ(&view->appearEffects[1]->gameObject(), &root.transform().Find("Window")->gameObject());

    auto* window = root.transform().Find("Window")->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(window && window->sprite);
    EXPECT_EQ(window->type, engine::Image::Type::Sliced);
    auto* title = root.transform().Find("Window/Title")->gameObject().GetComponent<engine::Text>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Level up!");
    EXPECT_EQ(title->fontSize, 80);
    EXPECT_EQ(title->fontStyle, engine::FontStyle::Bold);
    EXPECT_GT(title->outlineWidth, 0.0f);

    // Fatal on a mismatch, because the loop below indexes the buttons by the rows of the table.
    ASSERT_EQ(view->upgradeButtons.size(), Upgrades().size());
    for (size_t i = 0; i < Upgrades().size(); ++i) {
        const UpgradeCase& c = Upgrades()[i];
        game::UpgradeButton* button = view->upgradeButtons[i].Get();
        ASSERT_TRUE(button) << ToString(c.type);
        EXPECT_EQ(button->upgradeType, c.type);
        EXPECT_EQ(button->button.Get(), button->gameObject().GetComponent<engine::Button>());
        ASSERT_TRUE(button->button->targetGraphic);
        EXPECT_TRUE(button->gameObject().GetComponent<engine::Image>()->sprite) << ToString(c.type);
        auto* label = button->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, c.label);
        EXPECT_EQ(label->fontSize, 64);
    }
}

class LevelUpClickTest : public LevelUpPanelTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(LevelUpClickTest, AClickRaisesItsUpgradeAndClosesThePanel) {
    const UpgradeCase& c = GetParam();
    loader->LoadScene(SceneType::LevelUpPanel);
    Tick(4, kDt);
    auto* view = engine::FindObjectOfType<game::LevelUpPanelView>();
    ASSERT_TRUE(view);
    Tick(1, kDt);

    game::ProgressManager& progress = Get<game::ProgressManager>();
    const int before = progress.*(c.counter);
    // The sum includes the clicked upgrade's own counter. That counter up by one and the sum up by
    // one together show that the other three did not change in total.
    const int others = progress.ReloadTimeBuff + progress.RangeBuff + progress.AmountOfBombsBuff + progress.FlySpeedBuff;
    // Picks the button by its type, not its position, and raises the click event directly, so no
    // pointer input takes part.
    for (const auto& handle : view->upgradeButtons) {
        if (handle->upgradeType == c.type) handle->button->onClick.Invoke();
    }
    EXPECT_EQ(progress.*(c.counter), before + 1);
    EXPECT_EQ(progress.ReloadTimeBuff + progress.RangeBuff + progress.AmountOfBombsBuff + progress.FlySpeedBuff,
              others + 1);
    // No frame has passed since the click, so the hide must start inside the click handler.
    EXPECT_TRUE(view->IsHiding());
    // 1.5 s has to cover the template's hide time and the unload after it.
    Tick(30, kDt);
    EXPECT_EQ(hidden, std::vector<SceneType>{SceneType::LevelUpPanel});
    EXPECT_FALSE(IsLoaded(SceneType::LevelUpPanel));
}

// Names come straight from ToString without CaseName, so each upgrade's text has to be a valid and
// unique test name as it stands.
INSTANTIATE_TEST_SUITE_P(Upgrades, LevelUpClickTest, ::testing::ValuesIn(Upgrades()),
                         [](const auto& testCase) { return std::string(ToString(testCase.param.type)); });

}  // namespace levelup

}  // namespace
