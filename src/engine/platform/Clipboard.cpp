/*
 * Keeps a process-local copy of every text set, and uses the system clipboard as well when SDL
 * video is running.
 */
#include "engine/platform/Clipboard.h"

#include <mutex>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex mutex;
std::string localText;

bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void Clipboard::SetText(std::string_view text) {
    {
        std::lock_guard lock(mutex);
        localText = std::string(text);
    }
    if (!HasVideo()) return;
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warning(std::string("Clipboard: the system clipboard refused the text: ") + SDL_GetError());
    }
}

std::string Clipboard::GetText() {
    // An empty system clipboard, or one without text, falls through to the local copy even with a
    // window.
    if (HasVideo() && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocated the buffer, so SDL has to free it.
        SDL_free(text);
        return out;
    }
    std::lock_guard lock(mutex);
    return localText;
}

}  // namespace engine
