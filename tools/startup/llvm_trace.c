/* Loaded with LD_PRELOAD into the game in a window on Mesa's llvmpipe: prints one line to stderr
 * for every LLVM module the driver creates (each is a shader variant, vertex fetch or setup
 * routine it JIT-compiles) and for every buffer swap, with milliseconds since the library was loaded, so
 * a start-up can be split by frame and it shows which draw compiled what.
 *
 *   cc -shared -fPIC -O2 -o /tmp/llvm_trace.so tools/startup/llvm_trace.c -ldl
 *   LD_PRELOAD=/tmp/llvm_trace.so build/release/src/skystrike --exit-when-interactive 2>trace.txt
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

typedef void* (*ModuleCreate)(const char*, void*);
typedef void (*Swap)(void*);

static double start = -1.0;

static double Clock(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

/* Counted from when the loader runs this library's constructor, before the game's main. */
__attribute__((constructor)) static void Begin(void) { start = Clock(); }

static double Now(void) { return Clock() - start; }

static int modules = 0;
static int frames = 0;

void* LLVMModuleCreateWithNameInContext(const char* name, void* context) {
    static ModuleCreate next = NULL;
    if (!next) next = (ModuleCreate)dlsym(RTLD_NEXT, "LLVMModuleCreateWithNameInContext");
    ++modules;
    fprintf(stderr, "[llvm %8.1f ms] module %d (frame %d): %s\n", Now(), modules, frames + 1, name ? name : "?");
    return next(name, context);
}

void SDL_GL_SwapWindow(void* window) {
    static Swap next = NULL;
    if (!next) next = (Swap)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    next(window);
    ++frames;
    fprintf(stderr, "[llvm %8.1f ms] swap %d (%d modules so far)\n", Now(), frames, modules);
}
