#pragma once

// What every fuzz target shares: a quiet log and one fresh engine per input, so nothing one input
// leaves behind (objects, scenes, resources, the store) reaches the next.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace fuzz {

// Refusals log an error per input; millions of them on stdout would be most of the run's time.
// SKYSTRIKE_FUZZ_LOG=1 shows them when a case is being looked into.
inline void QuietLog() {
    const char* show = std::getenv("SKYSTRIKE_FUZZ_LOG");
    engine::LogHub::ProcessDefault().SetStdoutEnabled(show != nullptr && show[0] == '1');
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The shipped assets, for targets whose input names templates, sprites or materials.
inline const char* AssetsRoot() {
    const char* root = std::getenv("SKYSTRIKE_ASSETS");
    return root != nullptr ? root : SKYSTRIKE_SOURCE_ASSETS;
}

// A fresh engine with a fixed seed, reading the shipped assets.
inline std::unique_ptr<engine::Engine> FreshEngine() {
    auto e = std::make_unique<engine::Engine>();
    engine::Random::InitState(12345);
    e->resources().SetRoot(AssetsRoot());
    return e;
}

}  // namespace fuzz
