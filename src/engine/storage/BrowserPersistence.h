#pragma once

namespace engine {

// Asks the page to copy the save folder to the browser's persistent storage after a save. A no-op
// outside a browser build.
void PersistBrowserStorage();

}  // namespace engine
