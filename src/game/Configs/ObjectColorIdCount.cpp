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
    if (auto it = token.find("count"); it != token.end() && it->is_number_integer()) out.Count = it->get<int>();
    return out;
}

}  // namespace game
