/*
 * Creates OpenGL contexts on SDL windows that stay hidden, and sets the GL attributes SDL uses for
 * the windows and contexts made after them. Create is the way in: it picks a video driver, starts
 * SDL's video, loads the GL driver, sets the attributes, then makes the window and the context, in
 * that order. The attributes are state shared by the whole process, so Create puts the default
 * ones back on its way out. SDL counts references to its video, and the destructor gives back the
 * one Create took.
 */
#include "engine/platform/GlContext.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/render/gl/Gl.h"

namespace engine {

namespace {

bool IsEs(GlApi api) {
#if defined(SKYSTRIKE_GLES)
    (void)api;
    // A GLES build has no other kind of context, so the argument makes no difference there.
    return true;
#else
    return api == GlApi::Es30;
#endif
}

}  // namespace

void SetGlContextAttributes(GlApi api) {
    if (IsEs(api)) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

void PreferOffscreenVideoWithoutDisplay() {
    // A variable that is set but empty still counts as a choice here, while an empty DISPLAY or
    // WAYLAND_DISPLAY below counts as no display.
    if (std::getenv("SDL_VIDEODRIVER")) return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

// The static is set on the first call only, so a failure is remembered as well. The video must
// start first, because SDL loads a GL driver through its video device.
bool KeepGlDriverLoaded() {
    // Keep the GL driver loaded for the life of the process: unloading and reloading it with every
    // context costs time, and leak checkers could not name a driver that is gone. Closing SDL's
    // video would unload it with the video device, so one reference to the video stays too.
    static const bool driverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    return driverLoaded;
}

std::unique_ptr<HiddenGlContext> HiddenGlContext::Create(int width, int height, std::string* whyNot, GlApi api) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<HiddenGlContext> {
        if (whyNot) *whyNot = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Must come before the video starts, since SDL reads the driver hint then.
    PreferOffscreenVideoWithoutDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video does not start");
    if (!KeepGlDriverLoaded()) return fail("no GL driver");
    SetGlContextAttributes(api);
    // Windows made after this one get the build's own kind of context again.
    struct RestoreAttributes {
        // Runs on every return below, after success as well as failure.
        ~RestoreAttributes() { SetGlContextAttributes(); }
    } restore;
    std::unique_ptr<HiddenGlContext> ctx(new HiddenGlContext());
    SDL_Window* window = SDL_CreateWindow("Skystrike (hidden)", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        // With window_ still null the destructor skips its own SDL_QuitSubSystem, so the reference
        // is given back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no GL window");
    }
    ctx->window_ = window;
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {  // the destructor closes the window
        // The message is built before ctx is destroyed, so closing the window cannot change SDL's
        // error text first.
        return fail(IsEs(api) ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context");
    }
    ctx->context_ = gl;
    int drawableW = 0;
    int drawableH = 0;
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    // The drawable can differ from the requested size on high-density displays; the request stands
    // in when SDL reports zero.
    ctx->width_ = drawableW > 0 ? drawableW : width;
    ctx->height_ = drawableH > 0 ? drawableH : height;
    return ctx;
}

HiddenGlContext::~HiddenGlContext() {
    // The context goes before the window it was made on, and the video reference last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void HiddenGlContext::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

// Needs a current context: without one glGetString returns null, which shows as "?".
std::string HiddenGlContext::description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace engine
