#include "app/StartupClock.h"

#include <chrono>

namespace app {

namespace {
// Read while the program loads, so that a process whose main never marks (a test's) still counts
// from its own start.
std::chrono::steady_clock::time_point mark = std::chrono::steady_clock::now();
}  // namespace

void MarkProcessStart() { mark = std::chrono::steady_clock::now(); }

double SecondsSinceProcessStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mark).count();
}

}  // namespace app
