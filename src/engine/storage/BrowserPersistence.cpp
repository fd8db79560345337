#include "engine/storage/BrowserPersistence.h"

namespace engine {

// Placeholder until the page's storage glue lands: saves stay in the page's memory file system.
void PersistBrowserStorage() {}

}  // namespace engine
