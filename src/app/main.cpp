#include <string>
#include <vector>

#include "app/Dispatch.h"
#include "app/StartupClock.h"

int main(int argc, char** argv) {
    // Before anything else, so the start-up figure holds all of the program's own work.
    app::MarkProcessStart();
    return app::Dispatch(std::vector<std::string>(argv + 1, argv + argc));
}
