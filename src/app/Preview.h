#pragma once

#include "app/Options.h"

namespace app {

// `skystrike preview --level N --out FILE`: builds level N (1 is the first) headless through the
// game's own level builder and writes one top-down picture of it, from an orthographic camera
// straight above, framing every object of the level. Exit codes: 0 written, 1 a broken
// configuration, a level that does not build or a file that cannot be written, 2 no such level,
// 3 no GL context.
int RunPreviewCommand(const Options& options);

}  // namespace app
