#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        const std::string usage = parsed.options.validate ? app::ValidateUsageText() : app::UsageText();
        std::fprintf(stderr, "skystrike: %s\n\n%s", parsed.error.c_str(), usage.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.validate) {
        if (options.help) {
            std::fputs(app::ValidateUsageText().c_str(), stdout);
            return 0;
        }
        return app::RunValidateCommand(options);
    }
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("skystrike " SKYSTRIKE_VERSION);
        return 0;
    }
    if (!options.storeCommand.empty()) return app::RunStoreCommand(options);
    return app::RunGame(options);
}
