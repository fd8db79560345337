/*
 * Opens an SDL window with a GL context and feeds its events into the engine's input, screen size,
 * audio pause and quit request. Open goes in a fixed order: hints, video subsystem, driver check,
 * GL library, window, context, swap interval; a failed step returns null. From then on PumpEvents
 * and WaitForEvents pass each event to Impl::Handle, which updates Impl and calls the engine.
 * Pointer positions depend on the drawable size that UpdateSize last stored.
 */
#include "engine/platform/SdlWindow.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/audio/AudioMixerSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/gl/Gl.h"

namespace engine {

// Letters, digits 1 to 9 and function keys are mapped by offset, so Key must keep each of these
// runs contiguous and in SDL's order: SDL_SCANCODE_C is 2 past A and gives Key::A + 2. A code that
// matches nothing ends as Key::None, which Handle drops.
Key SdlWindow::KeyFromScancode(int sdlScancode) {
    const auto code = static_cast<SDL_Scancode>(sdlScancode);
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    // SDL orders the digit row 1..9, 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_KP_ENTER:
            return Key::KeypadEnter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        default:
            return Key::None;
    }
}

// Scales first, then flips Y against the drawable height. With a 540x960 window and a 1080x1920
// drawable, (100, 200) scales to (200, 400) and becomes (200, 1520).
glm::vec2 SdlWindow::ToScreenPixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // An axis without a positive window size gets scale 1 instead of a division by zero.
    const glm::vec2 scale(windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.0f,
                          windowSize.y > 0 ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y) : 1.0f);
    return {windowPoint.x * scale.x, static_cast<float>(drawableSize.y) - windowPoint.y * scale.y};
}

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    // Also true while the window is hidden.
    bool minimized = false;
    bool fullscreen = false;
    // What SDL was last told; false at first because Open's hint leaves the screen saver allowed.
    bool screenSaverOff = false;
    bool pausedListener = false;  // we paused the listener on minimising
    // The mixer's state from before our pause; it has a meaning only while pausedListener is true.
    bool listenerWasPaused = false;
    // Valid only while fingerDown is true; 0 does not mean "no touch".
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    int drawableW = 0;
    int drawableH = 0;
    std::string driver;

    void UpdateSize() {
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        // Screen keeps its last positive size when the drawable has none, though drawableW and
        // drawableH do take the zero.
        if (drawableW > 0 && drawableH > 0) Screen::SetSize(drawableW, drawableH);
    }
    // Window coordinates to drawable pixels, origin bottom left.
    glm::vec2 FromWindow(int x, int y) const {
        glm::ivec2 size(0);
        SDL_GetWindowSize(window, &size.x, &size.y);
        return ToScreenPixels({static_cast<float>(x), static_cast<float>(y)}, size, {drawableW, drawableH});
    }
    // SDL gives touches as fractions of the window from its top left, so the window size is not
    // needed: (0.5, 0.25) on a 1080x1920 drawable becomes (540, 1440).
    glm::vec2 FromTouch(float x, float y) const {
        return {x * static_cast<float>(drawableW), (1.0f - y) * static_cast<float>(drawableH)};
    }
    void SetMinimized(bool value) {
        // A window can report both hidden and minimized. Without this test the second report would
        // save our own pause in listenerWasPaused, and the listener would stay paused after the
        // restore.
        if (value == minimized) return;
        minimized = value;
        AudioMixerSystem& mixer = Engine::Current().system<AudioMixerSystem>();
        if (value) {
            listenerWasPaused = mixer.listenerPaused();
            mixer.SetListenerPaused(true);
            pausedListener = true;
        } else if (pausedListener) {
            // Puts back the saved state rather than false, so a listener that was already paused
            // stays paused.
            mixer.SetListenerPaused(listenerWasPaused);
            pausedListener = false;
        }
    }
    void Handle(const SDL_Event& e);
};

void SdlWindow::Impl::Handle(const SDL_Event& e) {
    InputSystem& input = InputSystem::current();
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // One resize can send both events; the second UpdateSize then just reads the same
                // size again.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetMinimized(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetMinimized(false);
                    UpdateSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys released elsewhere never reach us; do not leave them held.
                    input.ReleaseAll();
                    // The finger-up that comes later fails the fingerDown test below, so no second
                    // release follows the one from ReleaseAll.
                    fingerDown = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches carry SDL_TOUCH_MOUSEID. The finger cases
            // already report those touches, so taking them here would submit each press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.SubmitPointer(FromWindow(e.button.x, e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.SubmitPointerMove(FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (fingerDown) break;  // one touch only
            fingerDown = true;
            finger = e.tfinger.fingerId;
            input.SubmitPointer(FromTouch(e.tfinger.x, e.tfinger.y), true);
            break;
        case SDL_FINGERMOTION:
            if (fingerDown && e.tfinger.fingerId == finger) input.SubmitPointerMove(FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            // Only the finger that began the press ends it; lifting another one leaves the pointer
            // down.
            if (!fingerDown || e.tfinger.fingerId != finger) break;
            fingerDown = false;
            input.SubmitPointer(FromTouch(e.tfinger.x, e.tfinger.y), false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = KeyFromScancode(e.key.keysym.scancode);
            if (key == Key::None) break;
            // While a key is held SDL sends further key-downs with repeat set; they are submitted
            // apart from the first press.
            if (e.type == SDL_KEYDOWN && e.key.repeat) {
                input.SubmitKeyRepeat(key);
            } else {
                input.SubmitKey(key, e.type == SDL_KEYDOWN);
            }
            break;
        }
        case SDL_TEXTINPUT:
            input.SubmitText(e.text.text);
            break;
        default:
            break;
    }
}

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, std::string* whyNot) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlWindow> {
        if (whyNot) *whyNot = what + ": " + SDL_GetError();
        return nullptr;
    };
    // One pointer: touches do not also arrive as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL disables the screen saver when video starts unless this is set beforehand.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video does not start");
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees is not
    // what a player asked for (SDL_VIDEODRIVER=offscreen still opens one, for testing).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(chosen && driver == chosen)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Written without fail(), because video did start and SDL has no error to quote.
        if (whyNot) *whyNot = "no display to open a window on (SDL found only its '" + driver + "' video driver)";
        return nullptr;
    }
    if (!KeepGlDriverLoaded()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no GL driver");
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->impl_->driver = driver;
    // Must come before SDL_CreateWindow, since SDL picks the window's pixel format from these
    // attributes.
    SetGlContextAttributes();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w->impl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
    if (!w->impl_->window) {
        // With no window stored the destructor skips its own shutdown, so the subsystem is stopped
        // here, and only once.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no window");
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    // The message is built before w is destroyed, so the destructor's SDL calls cannot alter the
    // error it quotes.
    if (!w->impl_->context) return fail("no OpenGL 3.3 core context");  // the destructor closes the window
    // Adaptive vsync tears a late frame instead of waiting a whole refresh; plain vsync otherwise.
    w->impl_->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (!w->impl_->vsync) SDL_GL_SetSwapInterval(0);
    // Gives Screen its size before the first frame, without waiting for a resize event.
    w->impl_->UpdateSize();
    SDL_StartTextInput();
    return w;
}

// Defined where Impl is complete, as unique_ptr needs to delete it. The context goes before its
// window and the video subsystem last. The null tests also let it clean up a window that Open gave
// up on halfway.
SdlWindow::~SdlWindow() {
    if (impl_->screenSaverOff) SDL_EnableScreenSaver();
    // A window closed while minimised would otherwise leave the mixer paused. The engine may be
    // gone by now, hence the check.
    if (impl_->pausedListener && Engine::CurrentOrNull()) {
        Engine::Current().system<AudioMixerSystem>().SetListenerPaused(impl_->listenerWasPaused);
    }
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) {
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->Handle(e);
}

void SdlWindow::WaitForEvents(int timeoutMs) {
    SDL_Event e;
    // The wait takes the event off the queue, so it is handled here, ahead of the others that
    // PumpEvents then drains. On a timeout nothing is handled.
    if (SDL_WaitEventTimeout(&e, timeoutMs)) {
        impl_->Handle(e);
        PumpEvents();
    }
}

bool SdlWindow::minimized() const { return impl_->minimized; }

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

bool SdlWindow::vsync() const { return impl_->vsync; }

void SdlWindow::ToggleFullscreen() {
    const bool on = !impl_->fullscreen;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen cannot be toggled: ") + SDL_GetError());
        return;
    }
    // Recorded only once SDL has agreed, so after a refusal fullscreen() still tells the truth and
    // the next toggle tries the same switch again.
    impl_->fullscreen = on;
    impl_->UpdateSize();
}

bool SdlWindow::fullscreen() const { return impl_->fullscreen; }

void SdlWindow::SyncNeverSleep() {
    const bool off = Application::neverSleep();
    // Called every frame, so SDL is told only when the wish changes.
    if (off == impl_->screenSaverOff) return;
    impl_->screenSaverOff = off;
    if (off) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

int SdlWindow::drawableWidth() const { return impl_->drawableW; }
int SdlWindow::drawableHeight() const { return impl_->drawableH; }

std::string SdlWindow::description() const {
    // glGetString gives null when no context is current, hence the "?" below.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") + ", SDL video '" +
           impl_->driver + "'";
}

}  // namespace engine
