/*
 * Runs one command line from parsing to the process exit code. The options are parsed once, and
 * then the first matching branch returns, so the order of the tests decides which wish wins when
 * several are set. Without a sub-command, help or version request, control reaches the game
 * itself.
 */
#include "app/Dispatch.h"

#include <cstdio>
#include <string>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/Preview.h"
#include "app/Run.h"

namespace app {

int Dispatch(const std::vector<std::string>& args) {
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        // The parsers set their sub-command's flag before they can fail, so the flag is reliable
        // here even though parsing stopped early.
        const std::string usage = parsed.options.validate   ? ValidateUsageText()
                                  : parsed.options.autoplay ? AutoplayUsageText()
                                                            : UsageText();
        std::fprintf(stderr, "skystrike: %s\n\n%s", parsed.error.c_str(), usage.c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.validate) {
        if (options.help) {
            std::fputs(ValidateUsageText().c_str(), stdout);
            return 0;
        }
        return RunValidateCommand(options);
    }
    if (options.autoplay) {
        if (options.help) {
            std::fputs(AutoplayUsageText().c_str(), stdout);
            return 0;
        }
        return RunAutoplayCommand(options);
    }
    // Store and preview have no help text of their own, so this test stands before them and
    // `preview --help` prints the general usage.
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
