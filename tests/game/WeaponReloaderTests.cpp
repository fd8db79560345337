/*
 * Checks the gauge that fills while a plane reloads. A reload signal from the bomb dropper empties
 * the slider, which then climbs to 1 over 2 seconds of game time. The tests build the gauge from
 * JSON and send the signal by hand. The dropper has to exist before the gauge is built, as a gauge
 * built without one logs a warning.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/Views/World/BombDropper.h"

namespace {

using levelflow::kStep;

constexpr const char* kGauge = R"({"name": "Reload", "rectTransform": {},
  "components": [{"type": "Slider"}, {"type": "WeaponReloaderView", "progressBar": "."}]})";

// The reload gauge beside the plane's bomb dropper; the plane reloads in 2 seconds.
class WeaponReloaderTest : public hudtest::HudTest {
protected:
    game::BombDropper& Dropper() {
        return engine::GameObject::Create("Plane").AddComponent<game::BombDropper>();
    }
};

TEST_F(WeaponReloaderTest, FillsOverTheReloadTimeAndIgnoresAReloadDuringAFill) {
    game::BombDropper& dropper = Dropper();
    engine::Slider& gauge = *Build(kGauge).GetComponent<engine::Slider>();
    // Starts full, so the drop to 0 can only come from the signal.
    gauge.SetValue(1.0f);
    dropper.OnStartReload.Dispatch();
    EXPECT_FLOAT_EQ(gauge.value(), 0.0f);
    GameSeconds(1.0f);
    EXPECT_NEAR(gauge.value(), 0.5f, 1e-4f);
    dropper.OnStartReload.Dispatch();  // a second stick while filling
    EXPECT_NEAR(gauge.value(), 0.5f, 1e-4f);
    // At time scale 0 the next 5 seconds must add nothing; the 0.5 s after them adds 0.5 / 2 =
    // 0.25, from 0.5 to 0.75.
    engine::Time::SetTimeScale(0.0f);
    GameSeconds(5.0f);
    EXPECT_NEAR(gauge.value(), 0.5f, 1e-4f) << "game time";
    engine::Time::SetTimeScale(1.0f);
    GameSeconds(0.5f);
    EXPECT_NEAR(gauge.value(), 0.75f, 1e-4f);
    GameSeconds(0.5f);
    EXPECT_FLOAT_EQ(gauge.value(), 1.0f);
    dropper.OnStartReload.Dispatch();  // the fill is over: the next reload starts afresh
    EXPECT_FLOAT_EQ(gauge.value(), 0.0f);
}

TEST_F(WeaponReloaderTest, WithoutADropperOrASliderNothingIsDereferenced) {
    Build(kGauge);
    EXPECT_EQ(log().warnings(), std::vector<std::string>{
                                    "WeaponReloaderMediator: no BombDropper in the loaded scenes; the reload gauge stays empty"});
    // Drops the first warning, so the last check sees only the one from the view without a slider,
    // logged once for two reloads.
    log().Clear();
    game::BombDropper& dropper = Dropper();
    Build(R"({"name": "Bare", "rectTransform": {}, "components": [{"type": "WeaponReloaderView"}]})");
    dropper.OnStartReload.Dispatch();
    dropper.OnStartReload.Dispatch();
    Tick(2, kStep);
    EXPECT_EQ(log().warnings(), std::vector<std::string>{R"(WeaponReloaderView on "Bare": progressBar is not set)"});
}

TEST_F(WeaponReloaderTest, TheGaugeStopsListeningWhenItGoes) {
    game::BombDropper& dropper = Dropper();
    engine::GameObject& gauge = Build(kGauge);
    engine::Destroy(gauge);
    // The listener count is read after a tick, once the destruction has taken effect.
    Tick(1, kStep);
    EXPECT_EQ(dropper.OnStartReload.listenerCount(), 0u);
}

}  // namespace
