#include "app/StartupClock.h"

#include <chrono>
#include <optional>

namespace app {

namespace {
std::optional<std::chrono::steady_clock::time_point>& Mark() {
    static std::optional<std::chrono::steady_clock::time_point> mark;
    return mark;
}
}  // namespace

void MarkProcessStart() { Mark() = std::chrono::steady_clock::now(); }

double SecondsSinceProcessStart() {
    auto& mark = Mark();
    if (!mark) MarkProcessStart();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - *mark).count();
}

}  // namespace app
