#pragma once

namespace engine {

// Field tables of the UI components for JSON templates and copies, and the "alpha" animation
// channel of CanvasGroup (the panels' close animation fades it). Safe to call again.
void RegisterUiComponents();

}  // namespace engine
