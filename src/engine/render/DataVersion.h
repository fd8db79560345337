#pragma once

#include <cstdint>

namespace engine {

// Process-wide increasing stamp for mesh and texture data: a new object or a change never reuses
// a stamp, so (address, version) identifies uploaded data even after an address is reused.
uint64_t NextDataVersion();

}  // namespace engine
