#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

class BalanceConfig;

// A colour id with a count: the colour limits of a level description.
struct ObjectColorIdCount {
    std::string ID;
    int Count = 0;

    // Only offers the valid ids while the record is edited; the game never needs it.
    void SetContext(const BalanceConfig* balanceConfig) { context = balanceConfig; }
    // The palette's colour ids, or nothing without a context.
    std::vector<std::string> Groups() const;

    // {"id", "count"}.
    nlohmann::ordered_json ToJObject() const;
    // "id" missing or null gives "", "count" missing gives 0; anything but an object gives the empty record.
    static ObjectColorIdCount FromJObject(const nlohmann::ordered_json& token);
    static ObjectColorIdCount FromJson(const nlohmann::ordered_json& object) { return FromJObject(object); }

    const BalanceConfig* context = nullptr;
};

}  // namespace game
