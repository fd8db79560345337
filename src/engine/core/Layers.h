#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;

// Names of the 32 layers. The defaults are the game's; free slots are empty.
struct LayerTable {
    LayerTable();
    std::array<std::string, kLayerCount> names;
};

class LayerMask {
public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
};

}  // namespace engine
