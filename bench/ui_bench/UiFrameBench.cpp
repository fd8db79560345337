/*
 * Splits the CPU cost of drawing a UI into two parts: turning a canvas tree into a UiFrame, and
 * sending a finished frame through the GL pass. Both benchmarks use the same scene, laid out once
 * in its constructor. The drawing one builds its frame a single time before the loop, and ends
 * with an error if there is no GL context or the pass fails to initialise.
 */
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiFrame.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::RectTransform;

// 200 elements: 20 rows of a panel, a label and 8 icons, half of them sprites of one atlas.
struct Ui200 {
    // Members are built in order and destroyed in reverse, so the engine is there before the icon
    // is made and outlives this reference to it.
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::shared_ptr<engine::Sprite> icon =
        engine::Sprite::FromTexture(engine::Texture2D::Solid(32, 32, glm::vec4(1.0f, 0.8f, 0.2f, 1.0f)));

    Ui200() {
        engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
        engine->log().SetStdoutEnabled(false);
        engine::Screen::SetSize(1080, 1920);
        auto& root = engine::GameObject::Create<RectTransform>("Canvas");
        root.AddComponent<engine::Canvas>();
        for (int r = 0; r < 20; ++r) {
            // Rows 80 high stand 90 apart, from 800 for the first down to 800 - 19 * 90 = -910 for
            // the last, a span that fits the 1920 screen.
            auto& row = Rect(root.transform(), {0, 800 - r * 90.0f}, {1000, 80});
            row.gameObject().AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.2f, 0.8f};
            auto& label = Rect(row, {-300, 0}, {360, 60}).gameObject().AddComponent<engine::Text>();
            label.text = "Row " + std::to_string(r) + " score 1234";
            label.fontSize = 32;
            label.color = {1, 1, 1, 1};
            for (int c = 0; c < 8; ++c) {
                auto& image = Rect(row, {c * 70.0f, 0}, {60, 60}).gameObject().AddComponent<engine::Image>();
                // Odd columns take the shared sprite and even ones have none, so the two kinds
                // alternate along a row instead of coming in runs.
                if (c % 2) image.sprite = icon;
            }
        }
        engine->system<engine::CanvasSystem>().UpdateLayout();
    }

    // Returns the new element's transform so that a caller can add a component through it or pass
    // it on as the parent of further elements.
    static RectTransform& Rect(engine::Transform& parent, glm::vec2 position, glm::vec2 size) {
        auto& go = engine::GameObject::Create<RectTransform>("Element", &parent);
        auto& rt = *go.transformAs<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
};

void BM_BuildUiFrame200(benchmark::State& state) {
    Ui200 ui;
    auto& canvases = ui.engine->system<engine::CanvasSystem>();
    engine::UiFrame frame;
    for (auto _ : state) {
        // Without this the commands would pile up over the iterations, and the counters below
        // would no longer describe one frame.
        frame.Clear();
        canvases.BuildUiFrame(frame);
        benchmark::DoNotOptimize(frame.commands.data());
    }
    state.counters["commands"] = static_cast<double>(frame.commands.size());
    state.counters["glyphs"] = static_cast<double>(frame.glyphs.size());
}
BENCHMARK(BM_BuildUiFrame200);

// CPU time of drawing that frame through the GL pass (Mesa's software rasteriser does the pixels
// later; glFinish is outside the timing).
void BM_GlUiPassDraw200(benchmark::State& state) {
    std::string why;
    // Comes before the pass because GL calls need a current context, and being declared earlier it
    // is also destroyed later.
    auto context = engine::HiddenGlContext::Create(static_cast<int>(state.range(0)),
                                                   static_cast<int>(state.range(1)), &why);
    if (!context) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    Ui200 ui;
    engine::UiFrame frame;
    ui.engine->system<engine::CanvasSystem>().BuildUiFrame(frame);
    engine::gl::GlUiPass pass;
    if (!pass.Init()) {
        state.SkipWithError("the UI pass does not build");
        return;
    }
    engine::gl::FrameStats stats;
    for (auto _ : state) {
        // Reset each time, so the counters report one draw and not a sum.
        stats = {};
        // The size passed here stays 1080 by 1920 for both argument pairs; only the context's size
        // differs.
        pass.Draw(frame, 1080, 1920, stats);
        state.PauseTiming();
        // Waits for the queued GL work, so one iteration's pixels do not run into the timing of
        // the next.
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_GlUiPassDraw200)->Args({1080, 1920})->Args({64, 64})->Unit(benchmark::kMicrosecond);

}  // namespace
