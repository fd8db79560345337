/*
 * Drives the UI widgets as a user would, with pointer and key events, and checks their values,
 * tints and callbacks. The listener tests stand alone; the others share a fixture that owns one
 * canvas reference and counts button clicks, and the slider and input field fixtures extend it
 * with lists of the values reported. Events go to the event system first and a tick usually
 * follows before the result is read. Pointer positions are screen coordinates on the 1080 x 1920
 * test screen, so they depend on where the helpers place the widgets.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Image;
using engine::InputField;
using engine::Key;
using engine::RectTransform;
using engine::Slider;
using testsupport::UiTest;

constexpr float kEps = 1e-4f;

// ---- UiEvent ----

struct Counter {
    int hits = 0;
    void Hit(int n) { hits += n; }
};

TEST(UiEvent, ListenersRunInOrderAndRemoveByIdOrOwner) {
    engine::UiEvent<int> event;
    std::vector<int> order;
    Counter counter;
    // The id is kept because a lambda has no owner by which it could be removed later.
    const auto first = event.AddListener([&](int v) { order.push_back(v); });
    event.AddListener(&counter, &Counter::Hit);
    event.AddListener([&](int v) { order.push_back(v * 10); });
    event.Invoke(2);
    EXPECT_EQ(order, (std::vector<int>{2, 20}));
    EXPECT_EQ(counter.hits, 2);

    event.RemoveListener(first);
    // Removal by owner needs the same object and method pair that was added.
    event.RemoveListener(&counter, &Counter::Hit);
    event.Invoke(3);
    // Only the third listener is left: 3 * 10 adds 30, and the counter stays at 2.
    EXPECT_EQ(order, (std::vector<int>{2, 20, 30}));
    EXPECT_EQ(counter.hits, 2);
    event.RemoveAllListeners();
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(UiEvent, InvokeWalksASnapshot) {
    engine::UiEvent<> event;
    std::vector<std::string> calls;
    // Declared before the first listener so that it can be captured by reference; it gets its real
    // id only once the second listener has been added, still ahead of the first Invoke.
    engine::UiEvent<>::ListenerId second = 0;
    event.AddListener([&] {
        calls.push_back("a");
        event.RemoveListener(second);                         // removed: not called in this Invoke
        event.AddListener([&] { calls.push_back("late"); });  // added: first called by the next one
    });
    second = event.AddListener([&] { calls.push_back("b"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    event.Invoke();
    // The first listener runs again here and adds another "late", which has to wait for a further
    // Invoke, so one "late" is seen. It also removes an id that is already gone, which must do no
    // harm.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

// ---- Button ----

class UiWidgetTest : public UiTest {
protected:
    // The base constructor has already set the screen size when the canvas is created here.
    UiWidgetTest() : canvas_(MakeCanvas()) {}

    Button& MakeButton(glm::vec2 position = {0, 0}, glm::vec2 size = {200, 100}) {
        Image& image = MakeImage(canvas_.transform(), position, size, "Button");
        auto& button = image.gameObject().AddComponent<Button>();
        // Captures the fixture, so buttons made by the same test add to one shared count.
        button.onClick.AddListener([this] { ++clicks; });
        return button;
    }

    Canvas& canvas_;
    int clicks = 0;
};

TEST_F(UiWidgetTest, ButtonClicksOnlyWhenActiveAndInteractable) {
    Button& button = MakeButton();
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // Disabling the component is a separate switch from interactable, so each is tested with the
    // other one left on.
    button.SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button.SetEnabled(true);
    // With no drag handler above, moving on the button starts no drag: the release still clicks.
    events().PointerDown({540, 960});
    events().PointerMove({560, 960});
    events().PointerUp({560, 960});
    Tick();
    EXPECT_EQ(clicks, 2);
    // Under a scrolling area the same move is a drag of the area, and no click.
    class Scroller : public engine::Component, public engine::IDragHandler {
    public:
        void OnDrag(engine::PointerEventData&) override { ++drags; }
        int drags = 0;
    };
    Image& area = MakeFullImage(canvas_.transform(), "Area");
    auto& scroller = area.gameObject().AddComponent<Scroller>();
    // Passing true keeps the button where it is on the screen, so the same point still hits it. As
    // a child of the area, it now has a drag handler among its ancestors.
    button.transform().SetParent(&area.transform(), true);
    events().PointerDown({540, 960});
    events().PointerMove({560, 960});
    events().PointerUp({560, 960});
    Tick();
    // The press began on the button, but the drag went to the area, so the release must not add a
    // third click.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(scroller.drags, 1);
}

TEST_F(UiWidgetTest, ButtonTintsItsTargetGraphicPerState) {
    Button& button = MakeButton();
    Image& image = *button.GetComponent<Image>();
    image.color = {1, 0, 0, 1};
    // Gives the colour that would really be drawn, the image's own colour multiplied by the tint.
    // The canvases are updated first so that the draw list reflects the latest changes, and at(0)
    // throws if nothing is drawn.
    auto drawn = [&] {
        std::vector<engine::GraphicDraw> draws;
        Canvas::ForceUpdateCanvases();
        canvas_.CollectGraphics(draws);
        return draws.at(0).color;
    };
    EXPECT_EQ(drawn(), glm::vec4(1, 0, 0, 1));
    events().PointerMove({540, 960});  // hover
    Tick();
    EXPECT_EQ(image.tintColor(), button.colors.highlightedColor);
    events().PointerDown({540, 960});
    Tick();
    EXPECT_EQ(image.tintColor(), button.colors.pressedColor);
    EXPECT_EQ(drawn(), glm::vec4(1, 0, 0, 1) * button.colors.pressedColor);
    events().PointerUp({540, 960});
    Tick();
    // After the release the tint is expected to be the normal one and not the highlighted one,
    // although the pointer has not moved away.
    EXPECT_EQ(image.tintColor(), button.colors.normalColor);
    button.SetInteractable(false);
    // No tick in between: changing interactable has to update the tint at once.
    EXPECT_EQ(image.tintColor(), button.colors.disabledColor);
    // The authored colour itself is never overwritten.
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 1));
}

// ---- CanvasGroup ----

TEST_F(UiWidgetTest, NestedGroupAlphasMultiplyUnlessIgnoringParents) {
    RectTransform& outer = MakeRect(canvas_.transform(), {0, 0}, {500, 500}, "Outer");
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    RectTransform& inner = MakeRect(outer, {0, 0}, {300, 300}, "Inner");
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.4f);
    Image& image = MakeImage(inner, {0, 0}, {100, 100});
    image.color = {1, 1, 1, 0.5f};
    // Reads the alpha of the first drawn graphic, which is the only image in this tree.
    auto alpha = [&] {
        std::vector<engine::GraphicDraw> draws;
        Canvas::ForceUpdateCanvases();
        canvas_.CollectGraphics(draws);
        return draws.at(0).color.a;
    };
    // Outer group, inner group and the image's own alpha multiply: 0.5 * 0.4 * 0.5 = 0.1. The
    // group's effective alpha below leaves out the image and is 0.2.
    EXPECT_NEAR(alpha(), 0.5f * 0.4f * 0.5f, kEps);
    EXPECT_NEAR(innerGroup.effectiveAlpha(), 0.2f, kEps);
    innerGroup.ignoreParentGroups = true;
    // The outer 0.5 drops out, which leaves 0.4 * 0.5 = 0.2.
    EXPECT_NEAR(alpha(), 0.4f * 0.5f, kEps);
    innerGroup.ignoreParentGroups = false;
    innerGroup.SetEnabled(false);
    // A disabled group counts as if it were not there, but its parents still apply: 0.5 from the
    // outer group times 0.5 from the image.
    EXPECT_NEAR(alpha(), 0.5f * 0.5f, kEps);
    outerGroup.SetAlpha(7.0f);  // clamped
    EXPECT_FLOAT_EQ(outerGroup.alpha(), 1.0f);
}

TEST_F(UiWidgetTest, NonInteractableGroupDisablesButtonsBeneath) {
    Button& button = MakeButton();
    RectTransform& panel = MakeRect(canvas_.transform(), {0, 0}, {1000, 1000}, "Panel");
    button.transform().SetParent(&panel, true);
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    // The group sits on the parent, so the button has to look up through its ancestors to learn
    // that it is blocked.
    group.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.GetComponent<Image>()->tintColor(), button.colors.disabledColor);
    // A group below that ignores its parents restores interaction.
    auto& own = button.gameObject().AddComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    EXPECT_TRUE(button.IsInteractable());
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    Tick();
    EXPECT_EQ(button.GetComponent<Image>()->tintColor(), button.colors.normalColor);
}

// ---- Slider ----

class UiSliderTest : public UiWidgetTest {
protected:
    // A 400 x 40 slider centred on the screen (x from 340 to 740), with a fill area and fill.
    Slider& MakeSlider(Slider::Direction direction = Slider::Direction::LeftToRight) {
        RectTransform& root = MakeRect(canvas_.transform(), {0, 0}, {400, 40}, "Slider");
        root.gameObject().AddComponent<Image>();  // the background takes the presses
        auto& slider = root.gameObject().AddComponent<Slider>();
        auto& area = engine::GameObject::Create<RectTransform>("FillArea", &root);
        auto& areaRt = *area.transformAs<RectTransform>();
        areaRt.SetAnchorMin({0, 0});
        areaRt.SetAnchorMax({1, 1});
        areaRt.SetSizeDelta({0, 0});
        Image& fill = MakeFullImage(areaRt, "Fill");
        // The listener is added after direction and fill are set, so the list of changes starts
        // empty for the test.
        slider.SetDirection(direction);
        slider.SetFillRect(fill.rectTransform());
        slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return slider;
    }
    std::vector<float> changes;
};

TEST_F(UiSliderTest, ValueIsClampedToTheBounds) {
    Slider& slider = MakeSlider();
    // Raising the maximum leaves the value at 0, so it adds nothing to the recorded changes.
    slider.SetMaxValue(20);
    slider.SetValue(25);
    EXPECT_FLOAT_EQ(slider.value(), 20);
    slider.SetValue(-3);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    slider.SetValue(5);
    // 5 on a range from 0 to 20 is a quarter.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    EXPECT_EQ(changes, (std::vector<float>{20, 0, 5}));
    slider.SetValue(5);  // unchanged: no notification
    EXPECT_EQ(changes.size(), 3u);
    // Lowering the maximum re-clamps and notifies.
    slider.SetMaxValue(4);
    EXPECT_FLOAT_EQ(slider.value(), 4);
    EXPECT_EQ(changes.back(), 4);
    // The value moves to 1 while the last recorded change stays at 4.
    slider.SetValueWithoutNotify(1);
    EXPECT_FLOAT_EQ(slider.value(), 1);
    EXPECT_EQ(changes.back(), 4);
    // Equal bounds: normalised value 0, never a division by zero.
    slider.SetMinValue(4);
    EXPECT_FLOAT_EQ(slider.value(), 4);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

TEST_F(UiSliderTest, WholeNumbersRoundTheValue) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(10);
    slider.SetValue(3.4f);
    // Switching the option on rounds the value already set, 3.4 to 3, without waiting for the next
    // change.
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    slider.SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider.value(), 7);
    slider.SetValue(2.5f);  // halves go to the even neighbour
    EXPECT_FLOAT_EQ(slider.value(), 2);
    // 0.55 of a range of 10 is 5.5, which goes to 6, the even neighbour.
    slider.SetNormalizedValue(0.55f);
    EXPECT_FLOAT_EQ(slider.value(), 6);
}

TEST_F(UiSliderTest, FillRectFollowsTheNormalisedValue) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(8);
    // 2 of 8 is 0.25, so the fill ends a quarter along its area and is 0.25 * 400 = 100 wide.
    slider.SetValue(2);
    RectTransform& fill = *slider.fillRect();
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.0f);
    EXPECT_NEAR(fill.rect().width, 100, 1e-3f);

    slider.SetDirection(Slider::Direction::RightToLeft);
    // Mirrored, the fill covers the last quarter: it starts at 1 - 0.25 = 0.75 and ends at 1.
    EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);
    slider.SetDirection(Slider::Direction::BottomToTop);
    EXPECT_FLOAT_EQ(fill.anchorMax().y, 0.25f);
    // When the axis changes, the old one must be stretched to full again, or the fill would keep
    // its earlier narrowing in x.
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);

    // A Filled image shows the value as its fill amount over the whole area.
    Image& image = *fill.gameObject().GetComponent<Image>();
    image.type = Image::Type::Filled;
    slider.SetValue(6);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.75f);
    // 6 of 8 is shown by the fill amount alone. The anchors go back to the full area, since
    // otherwise the value would shorten the fill twice.
    EXPECT_FLOAT_EQ(fill.anchorMax().y, 1.0f);
}

TEST_F(UiSliderTest, PressingAndDraggingSetTheValue) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(100);
    // The slider starts at x = 340 and is 400 wide, so (440 - 340) / 400 = 0.25, or 25 on a range
    // of 100.
    events().PointerDown({440, 960});  // a quarter of the way along
    Tick();
    EXPECT_NEAR(slider.value(), 25, 1e-3f);
    events().PointerMove({443, 960});  // no threshold for a slider
    events().PointerMove({540, 960});  // the middle
    events().PointerMove({900, 960});  // past the end: clamped
    events().PointerUp({900, 960});
    Tick();
    EXPECT_FLOAT_EQ(slider.value(), 100);
    ASSERT_GE(changes.size(), 3u);
    // The last change is the clamped 100 from x = 900, so the one before it is the middle: (540 -
    // 340) / 400 gives 50.
    EXPECT_NEAR(changes[changes.size() - 2], 50, 1e-3f);

    slider.SetInteractable(false);
    // This press would set 25 if the slider still accepted input.
    events().PointerDown({440, 960});
    events().PointerUp({440, 960});
    Tick();
    EXPECT_FLOAT_EQ(slider.value(), 100);
}

// ---- InputField ----

class UiInputFieldTest : public UiWidgetTest {
protected:
    // Placed 300 above the centre, so a tap at (540, 1260) lands in the middle of the field.
    // Finished edits and single changes go to separate lists, which lets a test tell when each
    // callback ran.
    InputField& MakeField(InputField::ContentType type) {
        Image& image = MakeImage(canvas_.transform(), {0, 300}, {400, 80}, "Field");
        auto& field = image.gameObject().AddComponent<InputField>();
        auto& label = engine::GameObject::Create<RectTransform>("Label", &image.transform());
        field.textComponent = &label.AddComponent<engine::Text>();
        field.contentType = type;
        field.onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        field.onValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
        return field;
    }
    std::vector<std::string> ended;
    std::vector<std::string> values;
};

TEST_F(UiInputFieldTest, IntegerFieldKeepsDigitsAndALeadingMinus) {
    InputField& field = MakeField(InputField::ContentType::IntegerNumber);
    // The letter, the second minus and the point are dropped one by one, while the remaining
    // digits are kept: the text is filtered, not rejected as a whole.
    field.SetText("-12a3-4.5");
    EXPECT_EQ(field.text(), "-12345");
    field.SetText("7-");
    EXPECT_EQ(field.text(), "7");

    Tap({540, 1260});
    ASSERT_TRUE(field.isFocused());
    EXPECT_EQ(events().currentSelectedGameObject(), &field.gameObject());
    // The x is refused and the 9 is appended, giving "79". The 5 typed after Home makes it "579",
    // and the first minus makes it "-579"; nothing typed after that may change it.
    events().ProcessText("x9");  // the field had "7": the caret is at its end
    events().ProcessKey(Key::Home);
    events().ProcessText("5");
    events().ProcessKey(Key::Home);
    events().ProcessText("-");  // a sign only at the very start
    events().ProcessText("-");  // and only one
    events().ProcessKey(Key::Home);
    events().ProcessText("1");  // nothing may go in front of the sign
    events().ProcessKey(Key::End);
    events().ProcessText("-");
    Tick();
    EXPECT_EQ(field.text(), "-579");
    EXPECT_EQ(field.textComponent->text, "-579");
}

TEST_F(UiInputFieldTest, EndEditOnReturnEscapeAndPressElsewhere) {
    InputField& field = MakeField(InputField::ContentType::Standard);
    field.SetText("ab");
    // Forgets anything reported for SetText, so that the list compared below holds typed edits
    // alone.
    values.clear();
    Tap({540, 1260});
    events().ProcessText("c");
    events().ProcessKey(Key::Backspace);
    events().ProcessKey(Key::Backspace);
    events().ProcessKey(Key::Return);
    Tick();
    EXPECT_EQ(ended, (std::vector<std::string>{"a"}));
    EXPECT_EQ(values, (std::vector<std::string>{"abc", "ab", "a"}));
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    events().ProcessText("zzz");  // not focused: ignored
    Tick();
    EXPECT_EQ(field.text(), "a");

    Tap({540, 1260});
    events().ProcessText("xyz");
    // Escape still ends the edit and reports it, but with the restored text "a" and not "axyz".
    events().ProcessKey(Key::Escape);  // back to the text focus came with
    Tick();
    EXPECT_EQ(field.text(), "a");
    EXPECT_EQ(ended.back(), "a");

    Tap({540, 1260});
    // Focusing again puts the caret at the end, so the letter is appended and the text becomes
    // "aq".
    events().ProcessText("q");
    Tick();
    Tap({50, 50});  // a press anywhere else ends the edit
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.back(), "aq");
    // One report for each way of ending so far: Return, Escape and the press elsewhere. The count
    // also proves that Escape reported, as its text equals the one before.
    EXPECT_EQ(ended.size(), 3u);

    // Hiding a field mid-edit drops the focus quietly.
    Tap({540, 1260});
    ASSERT_TRUE(field.isFocused());
    field.gameObject().SetActive(false);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    // Still 3: losing focus by being hidden does not call onEndEdit.
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(UiInputFieldTest, CharacterLimitAndLineBreaks) {
    InputField& field = MakeField(InputField::ContentType::Standard);
    field.characterLimit = 4;
    field.SetText("héllo");
    // The limit counts characters and not bytes: these four take five bytes in UTF-8.
    EXPECT_EQ(field.text(), "héll");
    field.SetText("");
    // Gives the field focus without a tap, which is enough for it to receive the typed text.
    field.ActivateInputField();
    events().ProcessText("ab\ncd");  // a single-line field submits at the line break
    Tick();
    // The line break ends the edit, so the "cd" after it in the same call no longer reaches the
    // field.
    EXPECT_EQ(field.text(), "ab");
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
}

}  // namespace
