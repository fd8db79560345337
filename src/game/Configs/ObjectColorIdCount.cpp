#include "game/Configs/ObjectColorIdCount.h"

#include "game/Configs/BalanceConfig.h"
#include "game/Configs/ConfigReader.h"

namespace game {

std::vector<std::string> ObjectColorIdCount::Groups() const {
    if (!context) return {};
    return context->GetColorIDs();
}

Json ObjectColorIdCount::ToJObject() const {
    Json j = Json::object();
    j["id"] = ID;
    j["count"] = Count;
    return j;
}

ObjectColorIdCount ObjectColorIdCount::FromJObject(const Json& token) {
    ObjectColorIdCount out;
    if (!token.is_object()) return out;
    if (auto it = token.find("id"); it != token.end() && it->is_string()) out.ID = it->get<std::string>();
    // A count that is not a whole number of parts, 0 or more, that fits the field counts as absent.
    engine::JsonReader(token, {}).ReadNonNegative("count", out.Count);
    return out;
}

}  // namespace game
