/*
 * Checks how submitted input becomes the state that game code reads through Input. Submissions
 * wait in InputSystem until the next Tick, which applies them, sets the down and up edges for that
 * one frame and passes the pointer on to the UI. Each test therefore submits first, ticks, and
 * then reads. A listener shows the events that remain after redundant submissions are dropped or
 * changed.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::Key;

class InputSystemTest : public testsupport::EngineTest {
protected:
    InputSystemTest() { engine::Screen::SetSize(1080, 1920); }
    InputSystem& input() { return InputSystem::current(); }

    // Holding the three states together lets one comparison catch an edge that is set or missing
    // by mistake. The expected values are written in extra parentheses because the macro would
    // otherwise split them at their commas.
    struct Flags {
        bool held, down, up;
        bool operator==(const Flags&) const = default;
    };
    // The order must match the members of Flags: held, down, up.
    static Flags Pointer() { return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)}; }
    static Flags KeyFlags(Key k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
};

TEST_F(InputSystemTest, EdgesLastExactlyOneFrameAndHeldFollowsThePress) {
    input().SubmitPointer({100, 200}, true);
    input().SubmitKey(Key::A, true);
    // Nothing before the next frame's input phase.
    EXPECT_EQ(Pointer(), (Flags{false, false, false}));
    Tick();
    EXPECT_EQ(Pointer(), (Flags{true, true, false}));
    EXPECT_EQ(KeyFlags(Key::A), (Flags{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    // With nothing new submitted, the down edge goes but the held state stays until a release
    // comes.
    Tick();
    EXPECT_EQ(Pointer(), (Flags{true, false, false}));
    EXPECT_EQ(KeyFlags(Key::A), (Flags{true, false, false}));
    input().SubmitPointer({150, 250}, false);
    input().SubmitKey(Key::A, false);
    Tick();
    EXPECT_EQ(Pointer(), (Flags{false, false, true}));
    EXPECT_EQ(KeyFlags(Key::A), (Flags{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(150, 250));
    Tick();
    EXPECT_EQ(Pointer(), (Flags{false, false, false}));
    EXPECT_EQ(KeyFlags(Key::A), (Flags{false, false, false}));
    EXPECT_EQ(KeyFlags(Key::D), (Flags{false, false, false}));
    // Only the primary pointer exists.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::multiTouchEnabled());
}

TEST_F(InputSystemTest, PressAndReleaseInOneFrameReportBothEdges) {
    input().SubmitPointer({10, 10}, true);
    input().SubmitPointer({10, 10}, false);
    input().SubmitKey(Key::Escape, true);
    input().SubmitKey(Key::Escape, false);
    Tick();
    // The pointer ends the frame released, so held is false, yet both edges are reported. A tap
    // shorter than a frame would otherwise be lost to code that looks only at held.
    EXPECT_EQ(Pointer(), (Flags{false, true, true}));
    EXPECT_EQ(KeyFlags(Key::Escape), (Flags{false, true, true}));
    Tick();
    EXPECT_EQ(Pointer(), (Flags{false, false, false}));
    EXPECT_EQ(KeyFlags(Key::Escape), (Flags{false, false, false}));
}

TEST_F(InputSystemTest, RedundantSubmissionsAreNormalisedAndFocusLossReleasesAll) {
    std::vector<engine::InputEvent> seen;
    input().SetListener([&](const engine::InputEvent& e) { seen.push_back(e); });
    input().SubmitKey(Key::D, true);
    input().SubmitKey(Key::D, true);   // already held: dropped
    input().SubmitKey(Key::A, false);  // not held: dropped
    input().SubmitPointer({1, 1}, true);
    input().SubmitPointer({2, 2}, true);  // already pressed: a move
    input().SubmitKeyRepeat(Key::D);
    Tick(3);
    // Six submissions leave four events: D down, pointer down, the move and the repeat. ASSERT
    // stops the test here if the count is off, before the list is indexed.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].action, engine::InputEvent::Action::Down);
    EXPECT_EQ(seen[2].action, engine::InputEvent::Action::Move);
    EXPECT_EQ(seen[3].action, engine::InputEvent::Action::Repeat);
    EXPECT_EQ(seen[0].frame, 1);
    EXPECT_FALSE(Input::GetKeyDown(Key::D));  // a repeat is no new press
    input().ReleaseAll();
    Tick();
    EXPECT_EQ(KeyFlags(Key::D), (Flags{false, false, true}));
    EXPECT_EQ(Pointer(), (Flags{false, false, true}));
    // The second press was turned into a move, so its position is the one that remains after the
    // release.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(2, 2));
    ASSERT_EQ(seen.size(), 6u);
    // Three frames have run, so the releases made between ticks belong to frame 4. The two of
    // them, key and pointer, bring the list to six.
    EXPECT_EQ(seen[4].frame, 4);
}

TEST_F(InputSystemTest, PointerReachesTheUiInTheSameFrame) {
    auto& canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& buttonObject = engine::GameObject::Create<engine::RectTransform>("Button", &canvasObject.transform());
    auto& rt = *buttonObject.transformAs<engine::RectTransform>();
    rt.SetSizeDelta({200, 100});
    buttonObject.AddComponent<engine::Image>();
    int clicks = 0;
    int clicksSeenByInputReaders = -1;
    buttonObject.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    input().SubmitPointer({540, 960}, true);
    Tick();
    input().SubmitPointer({545, 962}, false);
    Tick();
    // Read in the frame of the release: 1 means the click was already counted when the up edge
    // became visible, and -1 that no edge was seen.
    clicksSeenByInputReaders = Input::GetMouseButtonUp(0) ? clicks : -1;
    EXPECT_EQ(clicksSeenByInputReaders, 1);
    // Outside the button: no click.
    input().SubmitPointer({100, 100}, true);
    input().SubmitPointer({100, 100}, false);
    Tick();
    // The count stays at 1, although press and release both took place, because they missed the
    // button.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
