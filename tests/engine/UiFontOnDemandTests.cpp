#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Font.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"

namespace {

using engine::Font;
using engine::Text;

class UiFontOnDemand : public testsupport::UiTest {
protected:
    Text& Label(engine::Transform& parent, const std::string& text, int size) {
        auto& go = engine::GameObject::Create<engine::RectTransform>("Label", &parent);
        auto& label = go.AddComponent<Text>();
        label.text = text;
        label.fontSize = size;
        label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        return label;
    }
};

// Labels laid out, but by nothing that asks their size, and never drawn (no renderer): no font
// file is read for them.
TEST_F(UiFontOnDemand, LabelsNobodyMeasuresReadNoFont) {
    const int before = Font::filesLoaded();
    engine::Canvas& canvas = MakeCanvas();
    for (int i = 0; i < 5; ++i) Label(MakeRect(canvas.transform(), {0, 100.0f * i}, {400, 80}), "PLAY", 60).fontStyle =
        i % 2 ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    Tick(3);
    EXPECT_EQ(Font::filesLoaded(), before);
}

struct MeasureCase {
    const char* text;
    int size;
};

class UiFontMeasuredHeadless : public UiFontOnDemand, public ::testing::WithParamInterface<MeasureCase> {};

// A layout group that sizes its label (as the lobby's rows do) gets the font's own measure,
// headless: the font is read when the size is asked, and the result is what the file gives.
TEST_P(UiFontMeasuredHeadless, ALaidOutLabelGetsTheFontFilesMeasure) {
    const MeasureCase& c = GetParam();
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& row = MakeRect(canvas.transform(), {0, 0}, {1000, 200}, "Row");
    auto& group = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    group.childControlWidth = true;
    Text& label = Label(row, c.text, c.size);
    Tick(2);

    auto regular = Font::Default();
    ASSERT_TRUE(regular);
    auto fromFile = Font::LoadFromFile(regular->name);
    ASSERT_TRUE(fromFile);
    const float expected = fromFile->MeasureText(c.text, static_cast<float>(c.size));
    EXPECT_GT(expected, 0.0f);
    EXPECT_FLOAT_EQ(label.preferredWidth(), expected);
    EXPECT_FLOAT_EQ(label.rectTransform()->rect().width, expected);
    EXPECT_FLOAT_EQ(label.preferredHeight(), fromFile->LineHeight(static_cast<float>(c.size)));
}

INSTANTIATE_TEST_SUITE_P(Labels, UiFontMeasuredHeadless,
                         ::testing::Values(MeasureCase{"PLAY", 60}, MeasureCase{"Level 12", 48},
                                           MeasureCase{"10:58", 36}, MeasureCase{"Wy AV To", 30}),
                         [](const auto& param) { return testsupport::CaseName(std::string(param.param.text) + "_" +
                                                                               std::to_string(param.param.size)); });

}  // namespace
