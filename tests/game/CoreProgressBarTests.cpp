/*
 * Checks a progress bar that shows one value in two ways, and the smoothing step that moves a
 * displayed value towards its target. The label prints the value as given, while the slider gets
 * it clamped to 0..1 and then mapped between the fill limits.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Core/MainSceneLoading.h"
#include "game/Core/ProgressBar.h"
#include "support/EngineTest.h"

namespace {

class ProgressBarTest : public testsupport::EngineTest {
protected:
    ProgressBarTest() {
        auto& go = engine::GameObject::Create("Bar");
        slider = &go.AddComponent<engine::Slider>();
        text = &go.AddComponent<engine::Text>();
        bar = &go.AddComponent<game::ProgressBar>();
        // The bar's references are set by hand here, before a test calls UpdateProgress, which
        // writes to both.
        bar->slider = slider;
        bar->text = text;
    }
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    game::ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, LabelRoundsHalvesToEvenAndUsesTheUnclampedValue) {
    struct Case {
        float value;
        const char* label;
        float fill;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: one goes down to 12,
    // the other up to 38.
    const Case cases[] = {
        {0.125f, "12%", 0.125f}, {0.375f, "38%", 0.375f}, {1.0f, "100%", 1.0f},
        {-0.2f, "-20%", 0.0f},   {1.5f, "150%", 1.0f},    {0.0f, "0%", 0.0f},
    };
    bar->SetFillLimits(0.0f, 1.0f);
    for (const Case& c : cases) {
        bar->UpdateProgress(c.value);
        EXPECT_EQ(text->text, c.label) << c.value;
        EXPECT_FLOAT_EQ(slider->value(), c.fill) << c.value;
    }
}

TEST_F(ProgressBarTest, FillMapsOntoTheLimits) {
    // With these limits 0.5 gives 0.2 + 0.5 * 0.6 = 0.5, and 2.0 is clamped to 1 first, giving
    // 0.8.
    bar->SetFillLimits(0.2f, 0.8f);
    bar->UpdateProgress(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    bar->UpdateProgress(0.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    bar->UpdateProgress(2.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_EQ(text->text, "200%");
}

TEST(ProgressSmoothingTest, MovesAFractionOfTheGapPerFrameCappedAtTheTarget) {
    EXPECT_FLOAT_EQ(game::SmoothProgress(0.0f, 1.0f, 0.1f), 0.6f);
    // A step of 0.1 covers 0.6 of the gap, so a step of 1.0 would overshoot without the cap.
    EXPECT_FLOAT_EQ(game::SmoothProgress(0.5f, 1.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(game::SmoothProgress(0.5f, 0.5f, 0.1f), 0.5f);
}

}  // namespace
