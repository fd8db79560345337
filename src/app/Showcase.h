#pragma once

namespace app {

// The renderer's showcase: a ground of coloured box parts, a plane made of primitives, a burst of
// particles, a world sprite with a radial fill and a UI panel, so that the look can be judged
// before the game's scenes exist. Registers the scene under kShowcaseScene.
inline constexpr const char* kShowcaseScene = "Showcase";
void RegisterShowcaseScene();

}  // namespace app
