#include "game/Views/World/EnemyBuildingView.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/ObjectColor.h"
#include "game/Configs/ObjectColorIdCount.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/EnemiesManager.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/World/DestructibleParts.h"
#include "game/Views/World/ObjectPart.h"
#include "ioc/Injector.h"

namespace game {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A colour the parts may get: its palette value (null when the palette lacks it) and its entry in
// the level's limits (-1 when unlimited), both looked up once per building.
struct ColorChoice {
    const std::string* id = nullptr;
    const glm::vec4* color = nullptr;
    int limit = -1;
};

// One required colour with how many parts still want it. The required list of the colouring is
// these runs laid end to end, so a draw over the runs is the draw over that list, without one
// entry per required part.
struct RequiredRun {
    ColorChoice choice;
    int64_t left = 0;
};

const glm::vec4* FindInPalette(const std::vector<ObjectColor>& palette, const std::string& id) {
    for (const ObjectColor& entry : palette) {
        if (entry.ID == id) return &entry.Color;
    }
    return nullptr;
}

int FindLimit(const std::vector<ObjectColorIdCount>* limits, const std::string& id) {
    if (!limits) return -1;
    for (size_t i = 0; i < limits->size(); ++i) {
        if ((*limits)[i].ID == id) return static_cast<int>(i);
    }
    return -1;
}

// Uniform over [0, total); totals past the int range are drawn over its first INT_MAX entries.
int64_t DrawIndex(int64_t total) {
    return engine::Random::Range(0, static_cast<int>(std::min<int64_t>(total, INT_MAX)));
}

}  // namespace

void EnemyBuildingView::Inject(ioc::Injector& injector) {
    playerXPManager = injector.GetPtr<PlayerXPManager>();
    progressManager = injector.GetPtr<ProgressManager>();
    enemiesManager = injector.GetPtr<EnemiesManager>();
    config = injector.GetPtr<Config>();
    buildingTakenDamageSignal = injector.GetPtr<BuildingTakenDamageSignal>();
    HandManagersToParts(partsToExplode, config ? config : Config::Instance, playerXPManager, progressManager);
}

void EnemyBuildingView::Start() { col = GetComponent<engine::Collider>(); }

engine::Collider* EnemyBuildingView::OwnCollider() const { return col.Get(); }

void EnemyBuildingView::CollectParts() { partsToExplode = game::CollectParts(partsToExplodeContainer, gameObject()); }

const std::vector<engine::Handle<ObjectPart>>& EnemyBuildingView::GetPartsToExplode() {
    if (partsToExplode.empty()) CollectParts();
    return partsToExplode;
}

void EnemyBuildingView::Init(int buildingLevel, const ColorCounts* requiredColors,
                             std::vector<ObjectColorIdCount>* colorLimits) {
    level = buildingLevel;
    CollectParts();
    std::vector<engine::Handle<ObjectPart>> remaining = partsToExplode;

    const Config* cfg = config ? config : Config::Instance;
    const BalanceConfig* balance = cfg ? cfg->BalanceConfig() : nullptr;
    static const std::vector<ObjectColor> kNoPalette;
    const std::vector<ObjectColor>& palette = balance ? balance->ObjectsColorsSettings : kNoPalette;
    const std::string& name = gameObject().name;

    std::vector<RequiredRun> required;
    int64_t requiredLeft = 0;
    std::vector<ColorChoice> candidates;
    candidates.reserve(palette.size());
    for (const ObjectColor& entry : palette) {
        // Ids key the palette map: a repeated id is the first entry's.
        if (FindInPalette(palette, entry.ID) != &entry.Color) continue;
        candidates.push_back({&entry.ID, &entry.Color, FindLimit(colorLimits, entry.ID)});
    }
    if (requiredColors) {
        for (const auto& requirement : *requiredColors) {
            // Named, not a structured binding: clang 14 cannot capture those.
            const std::string& id = requirement.first;
            const int count = requirement.second;
            std::erase_if(candidates, [&id](const ColorChoice& c) { return *c.id == id; });
            const glm::vec4* color = FindInPalette(palette, id);
            if (!color) {
                engine::Log::Error(fmt::format(
                    "EnemyBuildingView {0}: required colour \"{1}\" is not in the palette (ObjectsColorsSettings); "
                    "its parts keep their material's colour",
                    name, id));
            }
            if (count <= 0) continue;
            required.push_back({{&id, color, FindLimit(colorLimits, id)}, count});
            requiredLeft += count;
        }
    }

    bool reportedEmptyPalette = false;
    while (!remaining.empty()) {
        const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())));
        ObjectPart* part = remaining[pick].Get();
        // Order among the rest does not matter: every draw is uniform over them.
        remaining[pick] = std::move(remaining.back());
        remaining.pop_back();

        ColorChoice chosen;
        if (requiredLeft > 0) {
            int64_t index = DrawIndex(requiredLeft);
            for (RequiredRun& run : required) {
                if (index >= run.left) {
                    index -= run.left;
                    continue;
                }
                --run.left;
                --requiredLeft;
                chosen = run.choice;
                break;
            }
            // Charged even at 0 or below: the level builder has reserved these parts already.
            if (chosen.limit >= 0) --(*colorLimits)[chosen.limit].Count;
        } else {
            while (true) {
                if (candidates.empty()) {
                    engine::Log::Error("No colors to randomize, add more please");
                    if (!palette.empty()) {
                        chosen = {&palette.front().ID, &palette.front().Color, -1};
                    } else if (!reportedEmptyPalette) {
                        reportedEmptyPalette = true;
                        engine::Log::Error(fmt::format(
                            "EnemyBuildingView {0}: the palette (ObjectsColorsSettings) is empty; "
                            "its parts keep their material's colour",
                            name));
                    }
                    break;
                }
                const size_t drawn = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
                const ColorChoice candidate = candidates[drawn];
                if (candidate.limit < 0) {
                    chosen = candidate;
                    break;
                }
                int& count = (*colorLimits)[candidate.limit].Count;
                if (count > 0) {
                    --count;
                    chosen = candidate;
                    break;
                }
                // Used up for the rest of this building.
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(drawn));
            }
        }

        if (!part) continue;
        if (chosen.color) {
            part->Init(*chosen.id, *chosen.color, cfg, playerXPManager, progressManager, true);
        } else {
            part->Init(std::string(), kWhite, cfg, playerXPManager, progressManager, true);
        }
    }
}

void EnemyBuildingView::TakeDamage(int /*bombLevel*/, const glm::vec3& /*bombPosition*/) {
    LetPartsFall(col, gameObject(), partsToExplode);
    if (buildingTakenDamageSignal) buildingTakenDamageSignal->Dispatch();
}

}  // namespace game
