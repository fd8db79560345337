#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Key.h"

namespace engine {

// The game's desktop window: an SDL window with an OpenGL 3.3 core context (SetGlContextAttributes),
// resizable and high-DPI aware. PumpEvents turns the system's events into the engine's:
//   - mouse (left button) and touch (first finger only) become the InputSystem's pointer, in
//     drawable pixels with the origin bottom left; keys become engine::Key, text entry text;
//   - size changes set Screen::SetSize to the drawable size (the canvases re-scale from it);
//   - the close button asks Application::Quit; a lost focus releases held keys and the pointer;
//   - minimising pauses the mixer's listener (restored to what it was on return).
// Use from the main thread, with an engine current.
class SdlWindow {
public:
    struct Settings {
        std::string title = "Skystrike";
        int width = 540;   // window units; the drawable is larger on a high-DPI display
        int height = 960;
    };
    // Null, with the reason in `whyNot`, when SDL has no video, no display (unless
    // SDL_VIDEODRIVER names a driver without one) or no GL 3.3 context.
    static std::unique_ptr<SdlWindow> Open(const Settings& settings, std::string* whyNot);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PumpEvents();
    // Sleeps until an event arrives or `timeoutMs` passes (the loop's rest while minimised).
    void WaitForEvents(int timeoutMs);
    bool minimized() const;
    void SwapBuffers();
    // Whether the swap waits for the display (adaptive or plain vsync took).
    bool vsync() const;
    void ToggleFullscreen();
    bool fullscreen() const;
    // Turns the screen saver off while Application::neverSleep() is true; call once a frame.
    void SyncNeverSleep();
    int drawableWidth() const;
    int drawableHeight() const;
    // "4.6 (Core Profile) Mesa ...", the renderer's name and SDL's video driver.
    std::string description() const;

    // The engine's key at an SDL scancode (layout position); Key::None for keys the game has no
    // name for.
    static Key KeyFromScancode(int sdlScancode);
    // A point in window units (origin top left) as screen pixels (origin bottom left).
    static glm::vec2 ToScreenPixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);

private:
    SdlWindow();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
