// The yardstick for the game's start in a window: an empty SDL window with the GL context the
// game asks for, one cleared frame swapped, then exit. tools/perf-budget subtracts its start from
// the game's, which leaves what the game itself adds.
#include <chrono>
#include <cstdio>

#include <SDL2/SDL.h>

#include "engine/platform/GlContext.h"

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    (void)argc;
    (void)argv;
    // As the game's window does: the driver stays loaded, then the same attributes and flags.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) {
        std::fprintf(stderr, "empty_window: no video or GL driver: %s\n", SDL_GetError());
        return 3;
    }
    engine::SetGlContextAttributes();
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "empty_window: no window or GL context: %s\n", SDL_GetError());
        return 3;
    }
    if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    if (clearColor && clear) {
        clearColor(0.2f, 0.3f, 0.4f, 1.0f);
        clear(0x00004000u);  // GL_COLOR_BUFFER_BIT
    }
    SDL_PumpEvents();
    SDL_GL_SwapWindow(window);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The same words as the game's line, which tools/perf-budget reads.
    std::printf("Interactive: empty window after %f ms since start, frame 1\n", ms);
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
