/*
 * Translates between layer names, slot numbers and bit masks, using the one name table held by the
 * current engine, so a rename shows in later lookups.
 */
#include "engine/core/Layers.h"

#include "engine/core/Engine.h"

namespace engine {

LayerTable::LayerTable() {
    // Slots 1, 2, 4 and 5 mirror the usual built-in layers; the game's own follow.
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[3] = "Ground";
    names[4] = "Water";
    names[5] = "UI";
    names[6] = "BuildingPart";
    names[7] = "Enemy";
    names[8] = "Decor";
    names[9] = "EnemyBuilding";
    names[10] = "Player";
    names[11] = "Bomb";
    names[12] = "Missile";
}

namespace {
LayerTable& Table() { return Engine::Current().layers(); }
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Free slots hold empty names, so without this check an empty name would match the first of
    // them, slot 13 by default.
    if (name.empty()) return -1;
    auto& t = Table();
    for (int i = 0; i < kLayerCount; ++i) {
        // If two slots share a name, the lowest one wins.
        if (t.names[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Table().names[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Ground" and "Enemy" give bits 3 and 7, so 0x88.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) Table().names[layer] = std::move(name);
}

}  // namespace engine
