#include "app/Dispatch.h"

#include <cstdio>

#include "app/Options.h"
#include "app/Preview.h"
#include "app/Run.h"

namespace app {

int Dispatch(const std::vector<std::string>& args) {
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "skystrike: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("skystrike " SKYSTRIKE_VERSION);
        return 0;
    }
    if (!options.storeCommand.empty()) return RunStoreCommand(options);
    if (options.preview) return RunPreviewCommand(options);
    return RunGame(options);
}

}  // namespace app
