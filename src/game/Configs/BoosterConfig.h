#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/Configs/BoosterType.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// One record per booster kind (assets/config/BoosterConfig.json).
class BoosterConfig {
public:
    class Booster {
    public:
        Booster() = default;
        Booster(BoosterType type, float duration, int price, int openLevel, int startAmount, std::string name = {},
                std::string description = {}, std::string icon = {})
            : type_(type),
              icon_(std::move(icon)),
              name_(std::move(name)),
              description_(std::move(description)),
              duration_(duration),
              price_(price),
              openLevel_(openLevel),
              startAmount_(startAmount) {}

        BoosterType Type() const { return type_; }
        // Image path under assets/.
        const std::string& Icon() const { return icon_; }
        const std::string& Name() const { return name_; }
        const std::string& Description() const { return description_; }
        // Seconds of game time the booster stays active.
        float Duration() const { return duration_; }
        // Soft-currency price of a pack on the buy-booster panel.
        int Price() const { return price_; }
        // 0-based level index from which the booster is available; 9999: the button shows no unlock level.
        int OpenLevel() const { return openLevel_; }
        // The count a new player starts with.
        int StartAmount() const { return startAmount_; }

        // Members named like the accessors ("Type" by name or number).
        static void Read(const ConfigReader& reader, Booster& out);

    private:
        BoosterType type_ = BoosterType::SpeedBooster;
        std::string icon_;
        std::string name_;
        std::string description_;
        float duration_ = 0.0f;
        int price_ = 0;
        int openLevel_ = 0;
        int startAmount_ = 0;
    };

    std::vector<Booster> boosters;

    // The first record of that type, or the empty record (every field zero or empty).
    Booster GetBooster(BoosterType type) const;
    const std::vector<Booster>& GetBoosters() const { return boosters; }

    static void Read(const ConfigReader& reader, BoosterConfig& out);
};

}  // namespace game
