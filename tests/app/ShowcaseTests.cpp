/*
 * Loads the showcase scene, runs three frames and inspects the result from two sides: the
 * renderers with their visibility, and the draw items of the last captured frame. Capturing has to
 * be switched on before the ticks, or there is no frame to read. Interface objects are only looked
 * up in the scene, without a check that they are in view.
 */
#include <gtest/gtest.h>

#include "app/Showcase.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

class ShowcaseTest : public testsupport::EngineTest {};

// The showcase is what the renderer is judged by: everything it promises must be in view of the
// main camera on the frame a screenshot is taken.
TEST_F(ShowcaseTest, EverythingItShowsIsInViewOfTheCamera) {
    engine::Screen::SetSize(1080, 1920);
    auto& world = engine().system<engine::RenderWorld>();
    world.captureFrames = true;  // the null backend alone asks for no frame
    app::RegisterShowcaseScene();
    engine::SceneManager::LoadScene(app::kShowcaseScene);
    Tick(3);

    const engine::FrameDescription& frame = world.lastFrame();
    // Fatal, because cameras[0] is indexed further down.
    ASSERT_EQ(frame.cameras.size(), 1u);

    int visibleParts = 0;
    bool radialVisible = false;
    for (const engine::Renderer* r : world.renderers()) {
        if (!r->isVisible()) continue;
        auto material = r->sharedMaterial();
        if (material && material->shader() == engine::ShaderKind::Lit) ++visibleParts;
        if (material && material->shader() == engine::ShaderKind::RadialFill) {
            radialVisible = true;
            // The fill is read from this renderer's own property block, not from the material,
            // which other renderers may share.
            EXPECT_FLOAT_EQ(r->propertyBlock()->GetFloat("_Fill"), 0.6f);
        }
    }
    EXPECT_GE(visibleParts, 300) << "several hundred coloured parts should be on screen";
    EXPECT_TRUE(radialVisible) << "the radial-fill marker is out of view";

    bool particlesDrawn = false;
    for (const engine::DrawItem& item : frame.cameras[0].items) {
        // The count is per draw item: one item must hold at least 21 particles, and smaller ones
        // are not added up.
        if (item.kind == engine::DrawKind::Particles && item.particleCount > 20) particlesDrawn = true;
    }
    EXPECT_TRUE(particlesDrawn) << "the burst should be under way from the first frames";

    EXPECT_NE(engine::FindObjectOfType<engine::Button>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<engine::Slider>(), nullptr);
    EXPECT_GE(engine::FindObjectsOfType<engine::Text>().size(), 3u);
}

}  // namespace
