#pragma once

namespace game {

class ProgressBar;

// The loading bar of the two start-up scenes: a canvas with a slider and a percentage label.
ProgressBar& BuildLoadingBar();

}  // namespace game
