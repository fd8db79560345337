#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens web pages in the system browser. The address goes to SDL_OpenURL as it is, never through
// a shell, and only http:// and https:// addresses with a host are accepted (no file:, no
// javascript:, no spaces or control characters).
class Browser {
public:
    // False, with an error naming the address, when it is refused or the system cannot open it.
    // Without a window (headless runs, tests) nothing is opened: the request is logged and kept
    // in lastOpenedUrl().
    static bool OpenUrl(std::string_view url);
    static bool IsAllowedUrl(std::string_view url);
    // The last address OpenUrl accepted in this process, for headless runs and tests.
    static std::string lastOpenedUrl();
};

}  // namespace engine
