/*
 * Turns a level description into objects standing in the scene, hidden under one container until
 * ShowLevel turns it on. SpawnLevel reads and checks the whole description first, then replaces
 * the previous container, spawns the entries in their listed order, and finally sets the plane's
 * pose, its flight bounds and the ground material. The spawn steps share the level handle and the
 * colour limits, which every building of the level draws on. ShowWorld has to come before
 * SpawnLevel, because the flight bounds depend on the ground size it stores.
 */
#include "game/Views/World/LevelBuilderView.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Configs/PrefabsConfig.h"
#include "game/Levels/WorldLookApply.h"
#include "game/Views/World/DecorView.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/EnemyView.h"
#include "game/Views/World/LevelDescription.h"
#include "game/Views/World/PlayerView.h"

namespace game {

namespace {

template <class T>
bool HasWorld(const std::vector<T>& records, const std::string& worldID) {
    return std::any_of(records.begin(), records.end(),
                       [&worldID](const T& r) { return r.WorldID == worldID; });
}

// A world or an enemy level without any template record is a fault of the level, not of one
// object: the whole level would come out wrong. Empty when every entry has templates to draw from.
std::string CheckTemplates(const PrefabsConfig& prefabs, const LevelDescription& description,
                           const std::string& worldID, const std::string& source) {
    // Entries are checked in listed order and the first fault is returned, so one run reports one
    // fault even when several entries are wrong.
    for (const LevelObjectEntry& entry : description.objects) {
        const std::string at = fmt::format("{}: /objects/{}", source, entry.index);
        switch (entry.type) {
            case ObjectType::Building: {
                // The search stops at the first record of this world; a second record with the
                // same WorldID is not looked at, even when the first has no sub-types.
                auto world =
                    std::find_if(prefabs.enemyBuildings.begin(), prefabs.enemyBuildings.end(),
                                 [&worldID](const BuildingConfig& c) { return c.WorldID == worldID; });
                if (world == prefabs.enemyBuildings.end() || world->BuildingsBySubTypes.empty()) {
                    return fmt::format("{}: world '{}' has no building templates", at, worldID);
                }
                break;
            }
            case ObjectType::Enemy: {
                auto world = std::find_if(prefabs.enemies.begin(), prefabs.enemies.end(),
                                          [&worldID](const EnemyConfig& c) { return c.WorldID == worldID; });
                if (world == prefabs.enemies.end()) {
                    return fmt::format("{}: world '{}' has no enemy templates", at, worldID);
                }
                // The level is an index into EnemiesByLevel, so with three lists the levels 0, 1
                // and 2 pass, while 3 and -1 are reported. The negative test comes first and the
                // size is cast to int, which keeps the comparison signed.
                if (entry.level < 0 || entry.level >= static_cast<int>(world->EnemiesByLevel.size())) {
                    return fmt::format("{}/level: world '{}' has no enemies of level {}", at, worldID,
                                       entry.level);
                }
                break;
            }
            case ObjectType::Decor:
                // Only the world is checked here, not the sub-type, so a decor entry with an
                // unknown sub-type gets past this point and is left to GetRandomDecorPrefab.
                if (!HasWorld(prefabs.decors, worldID)) {
                    return fmt::format("{}: world '{}' has no decor templates", at, worldID);
                }
                break;
        }
    }
    return {};
}

// An instance of `prefab` under `container` at ground position `pos`.
engine::GameObject& PlaceAt(const engine::Prefab& prefab, engine::GameObject& container, glm::vec2 pos) {
    // The description is flat: its second coordinate becomes world Z and the height is 0, so an
    // entry at (4, 7) stands at (4, 0, 7).
    engine::GameObject& object = engine::Instantiate(prefab, &container.transform());
    object.transform().SetPosition(glm::vec3(pos.x, 0.0f, pos.y));
    return object;
}

// The placed object's view. A template without one stays placed, so the level looks as authored,
// but it cannot be set up: null, with a warning naming the template.
template <class T>
T* ViewOf(engine::GameObject& object, const engine::Prefab& prefab, const char* viewName) {
    T* view = object.GetComponent<T>();
    if (!view) {
        engine::Log::Warning(fmt::format(
            "LevelBuilder: template '{}' carries no {}; placed without its set-up", prefab.name, viewName));
    }
    return view;
}

// Units and decor face a random whole degree.
void RandomYaw(engine::Transform& t) {
    const int degrees = engine::Random::Range(0, 360);
    t.SetRotation(glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// Both parameters are taken by value on purpose: the coroutine keeps its own copies across the
// wait, whereas references could point to a caller's variables that are gone by the time it
// resumes.
engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitRealSeconds{seconds};
    action();
}

}  // namespace

bool LevelBuilderView::SpawnLevel(const std::shared_ptr<engine::TextAsset>& config,
                                  const std::string& worldID, const std::string& groundMaterial,
                                  int levelIndex) {
    // Logs the reason and gives back false, so a check can report and leave in one statement.
    // Every use comes before the old level is destroyed, so a failed build leaves the earlier
    // level and its colour limits as they were.
    auto fail = [levelIndex](const std::string& why) {
        engine::Log::Error(fmt::format("LevelBuilder: level {} is not built: {}", levelIndex, why));
        return false;
    };
    // Tested before the read below, which dereferences the description.
    if (!config) return fail("it has no level description");
    if (!prefabsConfig) return fail("the builder has no PrefabsConfig");

    // Everything is read and checked before the first object exists, so a fault leaves nothing
    // half-built behind.
    auto read = LevelDescription::Read(config->text, config->name);
    // Read gives either a description or an error line; the std::get below throws on the wrong
    // alternative, so the error has to be ruled out first.
    if (auto* error = std::get_if<std::string>(&read)) return fail(*error);
    const LevelDescription& description = std::get<LevelDescription>(read);
    if (std::string error = CheckTemplates(*prefabsConfig, description, worldID, config->name);
        !error.empty()) {
        return fail(error);
    }

    // Only one level per builder: a new build replaces the old one rather than leaving it orphaned.
    if (level) engine::Destroy(level.Get());
    // The container hangs under the builder but is moved to the world origin, whatever the
    // builder's own position is.
    engine::GameObject& container = engine::GameObject::Create("Level", &transform());
    container.transform().SetPosition(glm::vec3(0.0f));
    level = &container;

    // Filled before the first building is spawned, since each building's Init gets a pointer to
    // this same vector. Assigning it later would wipe out what the buildings had already charged.
    colorLimits = description.ReservedColorLimits();
    for (const LevelObjectEntry& entry : description.objects) {
        switch (entry.type) {
            case ObjectType::Building:
                // The colours pointer leads into the local description and is valid only until
                // this function returns; the limits belong to the view and last longer. Null means
                // the entry gave no colours, which is different from an empty set.
                SpawnBuilding(entry.subType, entry.level, worldID, container, entry.pos,
                              entry.colors ? &*entry.colors : nullptr, colorLimits);
                break;
            case ObjectType::Enemy:
                SpawnEnemy(entry.level, worldID, container, entry.pos);
                break;
            case ObjectType::Decor:
                SpawnDecor(entry.subType.value_or(std::string{}), worldID, container, entry.pos);
                break;
        }
    }
    if (description.spawnPosition)
        PlacePlayer(description.spawnPosition->pos, description.spawnPosition->angle);
    HoldPlaneOver(description);
    SetGroundMaterial(groundMaterial);

    // Hidden until the level starts; the objects' own first-frame set-up waits for that too.
    container.SetActive(false);
    return true;
}

void LevelBuilderView::ShowWorld(const WorldLook& look) {
    // Kept for HoldPlaneOver; until the first call the default kGroundHalfExtent applies.
    groundHalfExtent_ = look.groundHalfExtent;
    ApplyWorldLook(look, sun.Get(), ground ? &ground->transform() : nullptr);
}

void LevelBuilderView::HoldPlaneOver(const LevelDescription& description) {
    PlayerView* plane = player ? player->GetComponent<PlayerView>() : nullptr;
    // Without a plane component or any object there is nothing to measure, and the plane keeps the
    // bounds it already had.
    if (!plane || description.objects.empty()) return;
    // Everything placed, with room around it to turn, and never past the ground's edge.
    glm::vec2 lo = description.objects.front().pos, hi = lo;
    // Both corners start at the first object's position rather than at zero, so a level lying
    // wholly to one side of the origin does not get a box stretched back to the origin.
    for (const LevelObjectEntry& entry : description.objects) {
        lo = glm::min(lo, entry.pos);
        hi = glm::max(hi, entry.pos);
    }
    // The ground is taken as centred on the origin, and x and z are clamped separately. With a
    // half extent of 100 and a margin of 20 the edge is 80: objects from -30 to 70 along x would
    // give -50 to 90, and the upper end is cut to 80.
    const glm::vec2 edge(groundHalfExtent_ - kFlightMargin);
    plane->HoldInBounds(glm::max(lo - kFlightMargin, -edge), glm::min(hi + kFlightMargin, edge));
}

void LevelBuilderView::ShowLevel() {
    if (level) level->SetActive(true);
}

void LevelBuilderView::RunAfterRealSeconds(float seconds, std::function<void()> action) {
    StartRoutine(AfterRealSeconds(seconds, std::move(action)));
}

void LevelBuilderView::SpawnBuilding(const std::optional<std::string>& subType, int buildingLevel,
                                     const std::string& worldID, engine::GameObject& container, glm::vec2 pos,
                                     const ColorCounts* colors, std::vector<ObjectColorIdCount>& limits) {
    // No sub-type matches no record: PrefabsConfig falls back to the world's first, with its error.
    auto prefab = prefabsConfig->GetRandomEnemyBuildingPrefab(worldID, subType.value_or(std::string{}));
    // A missing template costs only this object; the build goes on with the next entry and still
    // counts as a success.
    if (!prefab) return;
    // The template's own rotation stays.
    engine::GameObject& object = PlaceAt(*prefab, container, pos);
    if (auto* building = ViewOf<EnemyBuildingView>(object, *prefab, "EnemyBuildingView")) {
        building->Init(buildingLevel, colors, &limits);
    }
}

void LevelBuilderView::SpawnEnemy(int enemyLevel, const std::string& worldID, engine::GameObject& container,
                                  glm::vec2 pos) {
    // The level only picks the list to draw from. It is not handed to the view, whose own level
    // stays as its template set it, so the two have to agree in the content.
    auto prefab = prefabsConfig->GetRandomEnemyPrefab(worldID, enemyLevel);
    if (!prefab) return;
    engine::GameObject& object = PlaceAt(*prefab, container, pos);
    RandomYaw(object.transform());
    if (auto* enemy = ViewOf<EnemyView>(object, *prefab, "EnemyView")) enemy->Init();
}

void LevelBuilderView::SpawnDecor(const std::string& subType, const std::string& worldID,
                                  engine::GameObject& container, glm::vec2 pos) {
    auto prefab = prefabsConfig->GetRandomDecorPrefab(worldID, subType);
    if (!prefab) return;
    engine::GameObject& object = PlaceAt(*prefab, container, pos);
    RandomYaw(object.transform());
    if (auto* decor = ViewOf<DecorView>(object, *prefab, "DecorView")) {
        // Set before Init, so the sub-type is already in place when the decor sets itself up.
        decor->SetSubType(subType);
        decor->Init();
    }
}

void LevelBuilderView::PlacePlayer(glm::vec2 pos, float angle) {
    // A missing plane is a warning rather than a failure: the level is still built and shown.
    if (!player) {
        engine::Log::Warning("LevelBuilder: there is no plane to put at the level's spawn position");
        return;
    }
    // The angle is a yaw in degrees, turned into radians for glm; 90 becomes a quarter turn about
    // the vertical axis. The pose is set at height 0.
    player->transform().SetPositionAndRotation(
        glm::vec3(pos.x, 0.0f, pos.y), glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void LevelBuilderView::SetGroundMaterial(const std::string& groundMaterial) {
    // A level without a material has had its warning from LevelsConfig.
    if (groundMaterial.empty()) return;
    if (!ground) {
        engine::Log::Warning("LevelBuilder: there is no ground to give the material '" + groundMaterial +
                             "'");
        return;
    }
    auto material = engine::Resources::Load<engine::Material>(groundMaterial);
    if (!material) {
        // Asked only after a failed load, to tell two cases apart: a path that cannot be found
        // adds its reason to the line, while a file that was found but did not load leaves the
        // line without one. The ground keeps its previous material either way.
        const engine::ResourceLocation where = engine::Resources::Locate(groundMaterial);
        engine::Log::Error("LevelBuilder: ground material '" + groundMaterial + "' could not be loaded" +
                           (where.found() ? std::string{} : ": " + where.error));
        return;
    }
    ground->SetSharedMaterial(std::move(material));
}

}  // namespace game
