/*
 * Checks an address, remembers it, then hands it to SDL if video is running. The remembered
 * address is shared by all callers under a mutex, which is released before the system call.
 */
#include "engine/platform/Browser.h"

#include <cctype>
#include <mutex>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex mutex;
std::string lastUrl;

// Only `text` is lowered, so `prefix` must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool Browser::IsAllowedUrl(std::string_view url) {
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so unescaped UTF-8 is accepted.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    const std::string_view rest = url.substr(hostStart);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool Browser::OpenUrl(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        Log::Error("OpenUrl: refused \"" + std::string(url) + "\": only http:// and https:// addresses are opened");
        return false;
    }
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string address(url);
    {
        std::lock_guard lock(mutex);
        // Stored before the attempt, so it stays even when the system fails to open it.
        lastUrl = address;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("OpenUrl (no window, not opened): " + address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("OpenUrl: the system could not open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::string Browser::lastOpenedUrl() {
    std::lock_guard lock(mutex);
    return lastUrl;
}

}  // namespace engine
