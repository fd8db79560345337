/*
 * Checks which signals a GameInputView sends for a touch, and in what order. The fixture appends
 * one word per signal to a shared list; most tests call the view's pointer handlers directly and
 * compare the whole list. They cover a full drag, input blocked before or during a touch, and a
 * press on the boost button. The last test feeds the InputSystem frame by frame instead, so the
 * surface of the built GamePanel scene receives the drag.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainContextFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/SceneType.h"
#include "game/Core/Signals.h"
#include "game/Scenes/PanelScenes.h"
#include "game/Views/UI/GameInputView.h"

namespace {

// The HUD's input surface in the real context, with every input signal written down in order.
class GameInputTest : public contexttest::MainContextTest {
protected:
    GameInputTest() {
        Get<game::PointerDownSignal>().AddListener(
            [this](engine::PointerEventData&) { heard.push_back("down"); });
        Get<game::BeginDragSignal>().AddListener(
            [this](engine::PointerEventData&) { heard.push_back("begin"); });
        Get<game::DragSignal>().AddListener([this](engine::PointerEventData&) { heard.push_back("drag"); });
        Get<game::EndDragSignal>().AddListener([this](engine::PointerEventData&) { heard.push_back("end"); });
        Get<game::PointerUpSignal>().AddListener(
            [this](engine::PointerEventData&) { heard.push_back("up"); });
        // The flag becomes two different words, so the list shows the boost state as well as when
        // it was sent.
        Get<game::PlayerBoostStateChangedSignal>().AddListener(
            [this](bool inside) { heard.push_back(inside ? "boost on" : "boost off"); });
        view = &engine::GameObject::Create("Surface").AddComponent<game::GameInputView>();
    }
    // One event serves all the phases, so the pointer never moves; without the drag it is a plain
    // tap.
    void Touch(bool withDrag = true) {
        engine::PointerEventData e;
        e.pressPosition = e.position = {100.0f, 100.0f};
        view->OnPointerDown(e);
        if (withDrag) {
            view->OnBeginDrag(e);
            view->OnDrag(e);
            view->OnEndDrag(e);
        }
        view->OnPointerUp(e);
    }

    game::GameInputView* view = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(GameInputTest, ALegalTouchPassesEveryEventOn) {
    Touch();
    // No boost button is set here, so the press reports "boost off" before "down", and the release
    // reports it again after "up".
    EXPECT_EQ(heard, (Heard{"boost off", "down", "begin", "drag", "end", "up", "boost off"}));
}

TEST_F(GameInputTest, BlockingInTheMiddleOfATouchSilencesItAndUnblockingDoesNotReviveIt) {
    engine::PointerEventData e;
    view->OnPointerDown(e);
    view->OnBeginDrag(e);
    Get<game::BlockInputSignal>().Dispatch(true);
    EXPECT_TRUE(view->blockInput);
    view->OnDrag(e);
    Get<game::BlockInputSignal>().Dispatch(false);
    view->OnDrag(e);
    view->OnEndDrag(e);
    view->OnPointerUp(e);
    // The silenced touch ends without "up" and without the closing "boost off", although input was
    // open again by then.
    EXPECT_EQ(heard, (Heard{"boost off", "down", "begin"}));
    heard.clear();
    // A fresh press after unblocking is a legal touch again.
    Touch(false);
    EXPECT_EQ(heard, (Heard{"boost off", "down", "up", "boost off"}));
}

TEST_F(GameInputTest, APressWhileBlockedIsNotATouch) {
    view->SetBlockInput(true);
    Touch();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(view->touchWasStartedLegally);
}

TEST_F(GameInputTest, APressOnTheBoostButtonReportsTheBoostUntilRelease) {
    auto& button = engine::GameObject::Create<engine::RectTransform>("Boost");
    auto* rect = button.transformAs<engine::RectTransform>();
    // The button is placed at the very point that Touch presses.
    rect->SetAnchoredPosition({100.0f, 100.0f});
    rect->SetSizeDelta({50.0f, 50.0f});
    view->boostButtonRect = rect;
    Touch(false);
    EXPECT_EQ(heard, (Heard{"boost on", "down", "up", "boost off"}));
}

// The real path: the HUD scene's surface under a drag of the pointer.
TEST_F(GameInputTest, TheGamePanelsSurfaceTakesARealDrag) {
    engine::Screen::SetSize(1080, 1920);
    game::BuildPanelScene(game::SceneType::GamePanel, engine::Scene{});
    // Whatever was sent while the scene was being built must not count towards the drag.
    heard.clear();
    Tick();
    auto& input = engine::InputSystem::current();
    input.SubmitPointer({500.0f, 900.0f}, true);
    Tick();
    // Press, moves and release each get a frame of their own, and the pointer travels 120 pixels
    // in two steps.
    input.SubmitPointerMove({560.0f, 900.0f});
    Tick();
    input.SubmitPointerMove({620.0f, 900.0f});
    Tick();
    input.SubmitPointer({620.0f, 900.0f}, false);
    Tick();
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // heard.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "boost off");
    EXPECT_NE(std::find(heard.begin(), heard.end(), "drag"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "end"), heard.end());
    // One from the press and one from the release: the fixture's own bare view adds none.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "boost off"), 2);
}

}  // namespace
