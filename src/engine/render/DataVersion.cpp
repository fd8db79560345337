/*
 * Hands out stamps from 1 up; the atomic add keeps them unique across threads.
 */
#include "engine/render/DataVersion.h"

#include <atomic>

namespace engine {

uint64_t NextDataVersion() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
