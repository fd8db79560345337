/*
 * Tests UI prefabs written as JSON, from the text to live objects on screen. A fixture registers
 * the components and asset loaders and gives each test its own asset folder; a test then parses a
 * prefab, instantiates it and compares component fields, or ticks once and compares screen
 * rectangles. One shared field check runs on both an instance and a copy of it, so the two must
 * agree, references included. Bad prefabs must parse to null and log one error that names the file
 * and the path inside it. The last test reads the shipped assets instead of the temporary folder.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// A white 1 × 1 RGBA PNG, enough for a sprite to load.
constexpr unsigned char kWhitePixelPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03,
    0xfd, 0xfb, 0x5e, 0x6b, 0x2b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// UI layouts authored as templates, on the portrait reference screen.
class UiTemplateTest : public testsupport::UiTest {
protected:
    // Component types and asset loaders have to be known before a prefab is parsed, because
    // parsing already looks up types and loads the sprites it names. The resource root is set
    // last, once the folder and its image exist.
    void SetUp() override {
        RegisterUiComponents();
        RegisterRenderAssetLoaders(engine().resources());
        // One folder per test: CTest runs the tests of this file in parallel processes.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(SKYSTRIKE_BINARY_DIR) / "test_assets" /
                (std::string(info->test_suite_name()) + "." + info->name());
        // Clears what an interrupted earlier run may have left. Names of parameterized tests
        // contain slashes, so the path can be several folders deep, which create_directories
        // builds in one call.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "textures");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the image is complete on disk before anything loads it. It is the only file in the root,
        // so the prefab's "sprites/panel" has to be served from it.
        std::ofstream(root_ / "textures" / "panel.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(kWhitePixelPng), sizeof kWhitePixelPng);
        engine().resources().SetRoot(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Paths are relative to the given root and leave out its own name, as in "Window/Play". The
    // cast is unchecked, so the path must name an object that was given a RectTransform.
    static RectTransform& At(GameObject& root, const char* path) {
        Transform* t = root.transform().Find(path);
        EXPECT_TRUE(t) << path;
        return *static_cast<RectTransform*>(t);
    }
    // Screen rectangle of a rect as (left, bottom, right, top).
    static glm::vec4 ScreenRect(const RectTransform& rt) {
        std::array<glm::vec3, 4> c{};
        rt.GetWorldCorners(c);
        // Corners 0 and 2 are diagonal opposites, bottom left and top right, so together they
        // describe the whole rectangle as long as it is not rotated.
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }

    // Set anew for each test in SetUp and deleted in TearDown.
    std::filesystem::path root_;
};

// "value" comes before its bounds on purpose: it must not be clamped to the default [0, 1].
constexpr const char* kPanel = R"({
  "name": "Panel",
  "rectTransform": {},
  "components": [{"type": "Canvas", "sortingOrder": 4, "scaleMode": "ScaleWithScreenSize",
                  "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
  "children": [
    {"name": "Window",
     "rectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                       "anchoredPosition": [0, 100], "sizeDelta": [900, 1200]},
     "components": [{"type": "Image", "sprite": "sprites/panel", "color": [0.2, 0.3, 0.4, 0.9],
                     "raycastTarget": false, "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 1,
                     "fillClockwise": false, "fillAmount": 0.75}],
     "children": [
       {"name": "Title",
        "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                          "anchoredPosition": [0, -40], "sizeDelta": [-80, 160]},
        "components": [{"type": "Text", "text": "Level 3", "fontSize": 72, "alignment": "MiddleCenter",
                        "color": [1, 0.8, 0, 1], "horizontalOverflow": "Overflow",
                        "verticalOverflow": "Overflow", "lineSpacing": 1.25}]},
       {"name": "Play",
        "rectTransform": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
                          "anchoredPosition": [0, 240], "sizeDelta": [600, 180]},
        "components": [{"type": "Image", "color": [0, 0.6, 0, 1]},
                       {"type": "Button", "interactable": false, "transition": "ColorTint",
                        "targetGraphic": "Window/Play", "pressedColor": [0.5, 0.5, 0.5, 1],
                        "colorMultiplier": 2}],
        "children": [
          {"name": "Label",
           "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "components": [{"type": "Text", "text": "PLAY", "fontSize": 64, "alignment": "LowerRight"}]}]},
       {"name": "Icons",
        "rectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [400, 100]},
        "components": [{"type": "HorizontalLayoutGroup", "spacing": 20, "padding": [10, 30, 5, 5],
                        "childAlignment": "MiddleLeft", "childControlWidth": false,
                        "childControlHeight": false, "childForceExpandWidth": false,
                        "childForceExpandHeight": false}],
        "children": [
          {"name": "Coin", "rectTransform": {"sizeDelta": [100, 80]},
           "components": [{"type": "Image"},
                          {"type": "LayoutElement", "preferredWidth": 100, "flexibleHeight": 2,
                           "layoutPriority": 3}]},
          {"name": "Gem", "rectTransform": {"sizeDelta": [60, 60]}, "components": [{"type": "Image"}]}]},
       {"name": "Volume",
        "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                          "anchoredPosition": [0, 20], "sizeDelta": [-100, 40]},
        "components": [{"type": "Slider", "value": 7, "minValue": 5, "maxValue": 10, "wholeNumbers": true,
                        "direction": "RightToLeft", "fillRect": "Window/Volume/Fill", "handleRect": null}],
        "children": [{"name": "Fill", "rectTransform": {}, "components": [{"type": "Image"}]}]},
       {"name": "Column", "rectTransform": {},
        "components": [{"type": "VerticalLayoutGroup", "spacing": 4, "reverseArrangement": true,
                        "childAlignment": "LowerCenter"}]}]}
  ]
})";

// Every field as written, on an instance or on a copy of one.
void ExpectPanelFields(GameObject& panel) {
    // The fatal assertions guard the pointers used after them, but they only leave this function:
    // the calling test carries on with its own checks. Everything is looked up below the object
    // passed in, so with a copy the expected pointers are the copy's own.
    auto* canvas = panel.GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, 4);
    EXPECT_EQ(canvas->scaleMode, Canvas::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(canvas->referenceResolution, glm::vec2(1080, 1920));
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 0.5f);

    Transform* windowT = panel.transform().Find("Window");
    ASSERT_TRUE(windowT);
    // The screen rectangle helpers cast to RectTransform without a check and so rely on what is
    // verified here.
    ASSERT_TRUE(dynamic_cast<RectTransform*>(windowT)) << "a UI object gets a RectTransform";
    auto* window = windowT->gameObject().GetComponent<Image>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->sprite);
    // Loading the same path again must give an equal sprite, which shows that the field holds the
    // shared asset and not a private one.
    EXPECT_EQ(window->sprite, Resources::Load<Sprite>("sprites/panel"));
    EXPECT_EQ(window->color, glm::vec4(0.2f, 0.3f, 0.4f, 0.9f));
    EXPECT_FALSE(window->raycastTarget);
    EXPECT_EQ(window->type, Image::Type::Filled);
    EXPECT_EQ(window->fillMethod, Image::FillMethod::Vertical);
    EXPECT_EQ(window->fillOrigin, 1);
    EXPECT_FALSE(window->fillClockwise);
    EXPECT_FLOAT_EQ(window->fillAmount(), 0.75f);

    auto* title = panel.transform().Find("Window/Title")->gameObject().GetComponent<Text>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Level 3");
    EXPECT_EQ(title->fontSize, 72);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(title->color, glm::vec4(1, 0.8f, 0, 1));
    EXPECT_EQ(title->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_EQ(title->verticalOverflow, VerticalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(title->lineSpacing, 1.25f);
    EXPECT_EQ(panel.transform().Find("Window/Play/Label")->gameObject().GetComponent<Text>()->alignment,
              TextAnchor::LowerRight);

    GameObject& play = panel.transform().Find("Window/Play")->gameObject();
    auto* button = play.GetComponent<Button>();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(button->transition, Selectable::Transition::ColorTint);
    // The JSON names the target by its path from the prefab's root, "Window/Play". For a copy,
    // this fails if the reference still points at the Image of the object it was copied from.
    EXPECT_EQ(button->targetGraphic.Get(), play.GetComponent<Image>()) << "the reference is into this instance";
    EXPECT_EQ(button->colors.pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(button->colors.colorMultiplier, 2.0f);
    EXPECT_EQ(button->colors.normalColor, ColorBlock{}.normalColor) << "unwritten tints keep their defaults";

    GameObject& icons = panel.transform().Find("Window/Icons")->gameObject();
    auto* row = icons.GetComponent<HorizontalLayoutGroup>();
    ASSERT_TRUE(row);
    EXPECT_FLOAT_EQ(row->spacing, 20.0f);
    // The JSON array runs left, right, top, bottom, so [10, 30, 5, 5] lands as 10 on the left and
    // 30 on the right. The two differ so that a swap would show.
    EXPECT_EQ(row->padding.left, 10);
    EXPECT_EQ(row->padding.right, 30);
    EXPECT_EQ(row->padding.top, 5);
    EXPECT_EQ(row->padding.bottom, 5);
    EXPECT_EQ(row->childAlignment, TextAnchor::MiddleLeft);
    EXPECT_FALSE(row->childControlWidth);
    EXPECT_FALSE(row->childControlHeight);
    EXPECT_FALSE(row->childForceExpandWidth);
    EXPECT_FALSE(row->childForceExpandHeight);
    auto* coin = panel.transform().Find("Window/Icons/Coin")->gameObject().GetComponent<LayoutElement>();
    ASSERT_TRUE(coin);
    EXPECT_FLOAT_EQ(coin->preferredWidth(), 100.0f);
    EXPECT_FLOAT_EQ(coin->flexibleHeight(), 2.0f);
    // minWidth is not written in the JSON, so it keeps its default of -1 while its neighbours
    // change.
    EXPECT_FLOAT_EQ(coin->minWidth(), -1.0f);
    EXPECT_EQ(coin->layoutPriority(), 3);

    auto* column = panel.transform().Find("Window/Column")->gameObject().GetComponent<VerticalLayoutGroup>();
    ASSERT_TRUE(column);
    EXPECT_FLOAT_EQ(column->spacing, 4.0f);
    EXPECT_TRUE(column->reverseArrangement);
    EXPECT_EQ(column->childAlignment, TextAnchor::LowerCenter);

    GameObject& volume = panel.transform().Find("Window/Volume")->gameObject();
    auto* slider = volume.GetComponent<Slider>();
    ASSERT_TRUE(slider);
    // The bounds 5 and 10 lie outside the default [0, 1], so a value applied too early would be
    // clamped and could not come out as 7 below.
    EXPECT_FLOAT_EQ(slider->minValue(), 5.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f) << "the value is set after its bounds, whatever the file's order";
    EXPECT_TRUE(slider->wholeNumbers());
    EXPECT_EQ(slider->direction(), Slider::Direction::RightToLeft);
    // Like the button's target, this path starts at the prefab's root and not at the slider, and
    // must resolve inside the same instance.
    EXPECT_EQ(slider->fillRect(), panel.transform().Find("Window/Volume/Fill"));
    // An explicit null in the JSON is accepted and leaves the reference empty.
    EXPECT_EQ(slider->handleRect(), nullptr);
}

TEST_F(UiTemplateTest, PanelInstantiatesWithEveryFieldAsWritten) {
    auto prefab = JsonPrefab::Parse(kPanel, "panel.json");
    // The message looks at the first error only if there is one, since a parse could fail without
    // logging and the list would then be empty.
    ASSERT_TRUE(prefab) << (log().errors().empty() ? "" : log().errors()[0]);
    GameObject& panel = Instantiate(*prefab);
    ExpectPanelFields(panel);
    // A field that was refused or not recognised could leave the rest intact, so a clean log is
    // part of the expected result.
    EXPECT_TRUE(log().errors().empty());
}

// Follows anchors down the tree by hand. Window is anchored at the screen centre (540, 960) and
// moved up by 100, so its centre is (540, 1060); with a size of 900 × 1200 it spans x 90 to 990
// and y 460 to 1660. Its children are then placed inside that rectangle.
TEST_F(UiTemplateTest, PanelLaysOutOnThePortraitScreen) {
    auto prefab = JsonPrefab::Parse(kPanel, "panel.json");
    ASSERT_TRUE(prefab);
    GameObject& panel = Instantiate(*prefab);
    // One frame has to run before the rectangles are read, so that the canvas scale and the layout
    // groups have been applied.
    Tick();
    // Reference resolution equals the screen: canvas units are pixels, origin bottom left.
    EXPECT_EQ(ScreenRect(At(panel, "Window")), glm::vec4(90, 460, 990, 1660));
    // Stretched across the top: the width is the parent's 900 plus a sizeDelta of -80, so 820,
    // centred from 130 to 950. The pivot is on the top edge, 40 below 1660, which gives 1620 down
    // to 1460.
    EXPECT_EQ(ScreenRect(At(panel, "Window/Title")), glm::vec4(130, 1460, 950, 1620));
    // Anchored to the middle of Window's bottom edge, (540, 460), and raised by 240: the centre is
    // (540, 700) and the size 600 × 180.
    EXPECT_EQ(ScreenRect(At(panel, "Window/Play")), glm::vec4(240, 610, 840, 790));
    // Anchors at both corners with a zero sizeDelta make the label fill its parent exactly.
    EXPECT_EQ(ScreenRect(At(panel, "Window/Play/Label")), glm::vec4(240, 610, 840, 790));
    EXPECT_EQ(ScreenRect(At(panel, "Window/Icons")), glm::vec4(340, 1010, 740, 1110));
    // The row starts after the left padding, keeps each icon's size and centres it in the inner height.
    EXPECT_EQ(ScreenRect(At(panel, "Window/Icons/Coin")), glm::vec4(350, 1020, 450, 1100));
    // Coin starts at 340 + 10 = 350 and ends at 450; the spacing of 20 puts Gem at 470. With 5 of
    // padding above and below, the inner height runs from 1015 to 1105, so its middle is 1060 and
    // the 60 high Gem spans 1030 to 1090.
    EXPECT_EQ(ScreenRect(At(panel, "Window/Icons/Gem")), glm::vec4(470, 1030, 530, 1090));
}

TEST_F(UiTemplateTest, CopyKeepsEveryFieldAndItsReferences) {
    auto prefab = JsonPrefab::Parse(kPanel, "panel.json");
    ASSERT_TRUE(prefab);
    GameObject& panel = Instantiate(*prefab);
    // The copy is taken before any tick, so it starts from the fields as parsed and not from a
    // panel that has been laid out.
    GameObject& copy = InstantiateCopy(panel);
    ASSERT_NE(&copy, &panel);
    ExpectPanelFields(copy);
    Tick();
    // Both panels bring their own Canvas, so the copy lands on the same rectangles as the original
    // and is not laid out next to it.
    EXPECT_EQ(ScreenRect(At(copy, "Window/Play")), glm::vec4(240, 610, 840, 790));
    EXPECT_EQ(ScreenRect(At(copy, "Window/Icons/Gem")), glm::vec4(470, 1030, 530, 1090));
}

struct RefusalCase {
    const char* name;
    const char* json;
    const char* line;  // the whole error line
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of the struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Builds on the template fixture because some refusals depend on registered component types and on
// an asset root that lacks the requested sprite.
class UiTemplateRefusal : public UiTemplateTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(UiTemplateRefusal, NamesTheFileAndThePath) {
    const RefusalCase& c = GetParam();
    EXPECT_EQ(JsonPrefab::Parse(c.json, "bad.json"), nullptr);
    // Exactly one error is allowed, so a single mistake must not set off follow-up messages. The
    // fatal check also protects the index on the next line.
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_EQ(log().errors()[0], c.line);
}

// A path lists object keys and zero-based array indices from the top of the document: the text
// "top" in the second slot of the first child's anchorMax is reported at
// /children/0/rectTransform/anchorMax/1. Whole lines are compared, so rewording a message or
// adding an enum value means updating the case here.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiTemplateRefusal,
    testing::Values(
        RefusalCase{"anchor_of_one_number", R"({"rectTransform": {"anchorMin": [0.5]}})",
                    "bad.json: /rectTransform/anchorMin: expected an array of 2 numbers"},
        RefusalCase{"anchor_named", R"({"children": [{"rectTransform": {"anchorMax": [0.5, "top"]}}]})",
                    "bad.json: /children/0/rectTransform/anchorMax/1: expected a number"},
        RefusalCase{"both_transforms", R"({"transform": {}, "rectTransform": {}})",
                    "bad.json: /rectTransform: an object has one transform: set \"transform\" or this, not both"},
        RefusalCase{"typed_rect_transform", R"({"rectTransform": {"type": "Transform"}})",
                    "bad.json: /rectTransform/type: a rectTransform is always a RectTransform: leave \"type\" out"},
        RefusalCase{"unknown_alignment",
                    R"({"rectTransform": {}, "components": [{"type": "Text", "alignment": "Centre"}]})",
                    "bad.json: /components/0/alignment: expected one of UpperLeft, UpperCenter, UpperRight, "
                    "MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight"},
        RefusalCase{"negative_font_size",
                    R"({"rectTransform": {}, "components": [{"type": "Text", "fontSize": -3}]})",
                    "bad.json: /components/0/fontSize: must be above 0, not -3"},
        RefusalCase{"unknown_overflow",
                    R"({"rectTransform": {}, "components": [{"type": "Text", "verticalOverflow": "Wrap"}]})",
                    "bad.json: /components/0/verticalOverflow: expected one of Truncate, Overflow"},
        RefusalCase{"padding_of_three",
                    R"({"components": [{"type": "HorizontalLayoutGroup", "padding": [1, 2, 3]}]})",
                    "bad.json: /components/0/padding: expected an array of 4 integers: left, right, top, bottom"},
        RefusalCase{"fractional_padding",
                    R"({"components": [{"type": "VerticalLayoutGroup", "padding": [1, 2, 3.5, 4]}]})",
                    "bad.json: /components/0/padding/2: expected an integer"},
        RefusalCase{"missing_sprite", R"({"components": [{"type": "Image", "sprite": "sprites/none"}]})",
                    "bad.json: /components/0/sprite: no asset of the field's kind at \"sprites/none\""},
        RefusalCase{"target_without_graphic",
                    R"({"components": [{"type": "Button", "targetGraphic": "Label"}], "children": [{"name": "Label"}]})",
                    "bad.json: /components/0/targetGraphic: object \"Label\" has no engine::Graphic"},
        RefusalCase{"zero_reference_resolution",
                    R"({"components": [{"type": "Canvas", "referenceResolution": [1080, 0]}]})",
                    "bad.json: /components/0/referenceResolution/1: must be above 0, not 0"},
        RefusalCase{"unknown_slider_direction",
                    R"({"components": [{"type": "Slider", "direction": "Up"}]})",
                    "bad.json: /components/0/direction: expected one of LeftToRight, RightToLeft, BottomToTop, "
                    "TopToBottom"}),
    [](const testing::TestParamInfo<RefusalCase>& p) { return testsupport::CaseName(p.param.name); });

}  // namespace

namespace {

// A shipped button frame, nine-sliced, with a bold outlined label: the pieces panels are made of.
TEST_F(UiTemplateTest, AButtonOfTheShippedArtSlicesItsFrameAndOutlinesItsBoldLabel) {
    // Replaces the temporary root that SetUp chose. TearDown deletes root_ and not the current
    // resource root, so the shipped assets are left alone.
    engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
    auto prefab = JsonPrefab::Parse(R"({
      "name": "Play", "rectTransform": {"sizeDelta": [600, 180]},
      "components": [{"type": "Image", "sprite": "sprites/UI/Frames/ButtonGreen", "imageType": "Sliced",
                      "fillCenter": false, "pixelsPerUnitMultiplier": 0.5}],
      "children": [{"name": "Label", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                    "components": [{"type": "Text", "text": "PLAY", "fontSize": 72, "fontStyle": "Bold",
                                    "outlineColor": [0, 0.3, 0, 1], "outlineWidth": 4,
                                    "shadowOffset": [0, -6]}]}]
    })", "button.json");
    ASSERT_TRUE(prefab) << (log().errors().empty() ? "" : log().errors()[0]);
    GameObject& button = Instantiate(*prefab);
    auto* image = button.GetComponent<Image>();
    // Both pointers are needed below; the sprite is null if the shipped frame could not be loaded.
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->type, Image::Type::Sliced);
    EXPECT_FALSE(image->fillCenter);
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier, 0.5f);
    // The border is not part of the prefab, only the Sliced type is. The exact width belongs to
    // the artwork, so the test asks only for a left edge above zero.
    EXPECT_GT(image->sprite->border().x, 0.0f) << "the frame's sidecar gives it a border";
    auto* label = button.transform().Find("Label")->gameObject().GetComponent<Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->fontStyle, FontStyle::Bold);
    EXPECT_FLOAT_EQ(label->outlineWidth, 4.0f);
    EXPECT_FLOAT_EQ(label->outlineColor.g, 0.3f);
    EXPECT_FLOAT_EQ(label->shadowOffset.y, -6.0f);
    // This has to come before the faulty prefab below, which adds an error of its own to the same
    // log.
    EXPECT_TRUE(log().errors().empty());

    // An outline width below zero is refused while parsing, so no prefab comes back.
    EXPECT_FALSE(JsonPrefab::Parse(R"({"name": "Bad", "rectTransform": {},
        "components": [{"type": "Text", "outlineWidth": -1}]})", "bad.json"));
    // Only the file and path are matched here, not the reason that follows, so its wording may
    // change without breaking this test.
    EXPECT_TRUE(log().Contains("bad.json: /components/0/outlineWidth")) << (log().errors().empty() ? "" : log().errors()[0]);
}

}  // namespace
