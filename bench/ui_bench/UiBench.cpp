/*
 * Times layout, hit testing and draw collection on one synthetic canvas of nested layout groups.
 * Each benchmark builds a fresh scene, takes the systems it needs from that scene's engine and
 * runs a layout before its loop, which keeps the cost of the first one out of the figures. The two
 * raycast benchmarks differ in whether the screen size changes between iterations.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::RectTransform;

// A HUD-like canvas of 500 elements: a column of 50 rows laid out by groups, each row a
// horizontal group of an icon, a label and 7 cells.
struct Scene500 {
    // Declared first, so the engine exists before the constructor body creates any object.
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::Canvas* canvas = nullptr;

    Scene500() {
        engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
        engine->log().SetStdoutEnabled(false);
        engine::Screen::SetSize(1080, 1920);
        auto& root = engine::GameObject::Create<RectTransform>("Canvas");
        canvas = &root.AddComponent<engine::Canvas>();
        auto& column = engine::GameObject::Create<RectTransform>("Column", &root.transform());
        // Anchors at opposite corners tie the column's size to its parent, which is how a new
        // screen height reaches the groups below it.
        auto& columnRt = *column.transformAs<RectTransform>();
        columnRt.SetAnchorMin({0, 0});
        columnRt.SetAnchorMax({1, 1});
        columnRt.SetSizeDelta({-40, -40});
        auto& v = column.AddComponent<engine::VerticalLayoutGroup>();
        v.spacing = 4;
        // Starts at 1 for the column; every row then adds itself and nine cells, so 1 + 50 * 10 =
        // 501, the rects below the canvas root.
        int count = 1;
        for (int r = 0; r < 50; ++r) {
            auto& row = engine::GameObject::Create<RectTransform>("Row", &column.transform());
            auto& h = row.AddComponent<engine::HorizontalLayoutGroup>();
            h.spacing = 2;
            h.childForceExpandWidth = false;
            row.AddComponent<engine::Image>();
            ++count;
            for (int c = 0; c < 9; ++c) {
                auto& cell = engine::GameObject::Create<RectTransform>("Cell", &row.transform());
                // Nine cells of 80 with eight gaps of 2 come to 736, well inside the screen width
                // of 1080.
                cell.transformAs<RectTransform>()->SetSizeDelta({80, 30});
                if (c == 1) {
                    auto& t = cell.AddComponent<engine::Text>();
                    t.text = "Row label";
                    t.fontSize = 18;
                } else {
                    cell.AddComponent<engine::Image>();
                }
                ++count;
            }
        }
        benchmark::DoNotOptimize(count);
    }
};

void BM_UiLayoutRaycast500(benchmark::State& state) {
    Scene500 scene;
    auto& events = scene.engine->system<engine::EventSystem>();
    auto& canvases = scene.engine->system<engine::CanvasSystem>();
    canvases.UpdateLayout();
    // Frame 0 picks 2400, which differs from the 1920 set by the scene, so even the first
    // iteration changes the size; frame 1 goes back to 1920, and so on.
    int frame = 0;
    for (auto _ : state) {
        // A new screen height every iteration: every rect and every group is laid out again.
        engine::Screen::SetSize(1080, (frame++ & 1) ? 1920 : 2400);
        // Lays the canvases out, then raycasts.
        benchmark::DoNotOptimize(events.Raycast({300.0f, 900.0f}));
    }
    state.SetLabel("501 rects, 51 layout groups, 50 texts");
}
BENCHMARK(BM_UiLayoutRaycast500)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutRaycast500Unchanged(benchmark::State& state) {
    Scene500 scene;
    auto& events = scene.engine->system<engine::EventSystem>();
    auto& canvases = scene.engine->system<engine::CanvasSystem>();
    canvases.UpdateLayout();
    // Same point as in the changing case, so the gap between the two results is the price of
    // laying out again.
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({300.0f, 900.0f}));
}
BENCHMARK(BM_UiLayoutRaycast500Unchanged)->Unit(benchmark::kMicrosecond);

// Layout alone on an unchanged canvas: what every frame pays when nothing in the UI moved.
void BM_UiLayout500Unchanged(benchmark::State& state) {
    Scene500 scene;
    auto& canvases = scene.engine->system<engine::CanvasSystem>();
    for (int i = 0; i < 3; ++i) canvases.UpdateLayout();
    for (auto _ : state) canvases.UpdateLayout();
}
BENCHMARK(BM_UiLayout500Unchanged)->Unit(benchmark::kMicrosecond);

void BM_UiCollectGraphics500(benchmark::State& state) {
    Scene500 scene;
    scene.engine->system<engine::CanvasSystem>().UpdateLayout();
    // Kept outside the loop: clear() leaves the capacity in place, so later iterations reuse the
    // storage instead of growing it again.
    std::vector<engine::GraphicDraw> draws;
    for (auto _ : state) {
        draws.clear();
        scene.canvas->CollectGraphics(draws);
        benchmark::DoNotOptimize(draws.data());
    }
    // Holds the list of the last iteration alone, because each one clears it first.
    state.counters["graphics"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_UiCollectGraphics500)->Unit(benchmark::kMicrosecond);

}  // namespace
