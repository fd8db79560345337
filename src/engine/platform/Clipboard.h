#pragma once

#include <string>
#include <string_view>

namespace engine {

// The system clipboard. With a window (SDL video running) the text goes to the system's
// clipboard; without one (headless runs, tests) it is kept for this process only, so copy and
// paste still agree.
class Clipboard {
public:
    static void SetText(std::string_view text);
    static std::string GetText();
};

}  // namespace engine
