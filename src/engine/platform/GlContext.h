#pragma once

#include <memory>
#include <string>

namespace engine {

// Which GL the context speaks. Default is the build's own: 3.3 core on desktop, GLES 3.0 on phone
// and browser builds. Es30 asks for GLES 3.0 on the desktop too, to prove the renderer stays
// inside that subset.
enum class GlApi { Default, Es30 };

// An OpenGL 3.3 core context (the GLES 3.0 subset is what we use of it), or a GLES 3.0 one when
// asked, on an SDL window that is never shown: screenshots of headless runs, the GL tests and the
// render benchmark draw through it. Without a display, SDL's offscreen driver renders through
// Mesa (EGL); when no driver is chosen and there is no display, Create picks it.
class HiddenGlContext {
public:
    // Null, with the reason in `whyNot`, when SDL or the driver cannot make such a context.
    static std::unique_ptr<HiddenGlContext> Create(int width, int height, std::string* whyNot = nullptr,
                                                   GlApi api = GlApi::Default);
    ~HiddenGlContext();
    HiddenGlContext(const HiddenGlContext&) = delete;
    HiddenGlContext& operator=(const HiddenGlContext&) = delete;

    void MakeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }
    // "4.5 (Core Profile) Mesa ..." and the renderer's name, for logs and skipped tests.
    std::string description() const;

private:
    HiddenGlContext() = default;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0;
    int height_ = 0;
};

// SDL's GL attributes for every context of the game: 3.3 core (or GLES 3.0), double buffered,
// 24-bit depth, 8-bit stencil. Call before creating the window (after SDL's video is initialised).
void SetGlContextAttributes(GlApi api = GlApi::Default);
// Loads SDL's GL driver once and keeps it for the life of the process (every GL window and
// context of the game goes through it). Call after SDL's video is initialised.
bool KeepGlDriverLoaded();
// Chooses SDL's offscreen video driver when no driver is set and there is no display to open.
void PreferOffscreenVideoWithoutDisplay();

}  // namespace engine
