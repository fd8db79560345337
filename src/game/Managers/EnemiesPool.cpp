/*
 * Keeps enemies for reuse in one queue per type. Init loads each template and fills its queue; Get
 * takes from the front and instantiates when nothing live is left, and ReturnToPool appends at the
 * back. The queues hold handles, not ownership, so an enemy may be destroyed while it waits. A
 * type Init could not fill is in neither map, and Get and ReturnToPool throw for it.
 */
#include "game/Managers/EnemiesPool.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/Managers/PrefabsManager.h"
#include "game/Views/World/EnemyView.h"
#include "ioc/Injector.h"

namespace game {

namespace {
// A caller that asks for what the pool cannot have is wrong, in every build: say what, then throw
// rather than hand out nothing.
template <class Error>
[[noreturn]] void ProgrammingError(const std::string& message) {
    engine::Log::Error("EnemiesPool: " + message);
    throw Error(message);
}

// Init fills only the types listed here; a new type needs an entry here as well as a case in
// PrefabPath.
constexpr EnemyType kTypes[] = {EnemyType::Basic, EnemyType::Fast, EnemyType::Armored};
}  // namespace

void EnemiesPool::Inject(ioc::Injector& injector) { prefabsManager = &injector.Get<PrefabsManager>(); }

std::string_view EnemiesPool::PrefabPath(EnemyType type) {
    switch (type) {
        case EnemyType::Basic: return "Enemies/Basic";
        case EnemyType::Fast: return "Enemies/Fast";
        case EnemyType::Armored: return "Enemies/Armored";
    }
    ProgrammingError<std::out_of_range>(fmt::format("type: No prefab path for {0}", static_cast<int>(type)));
}

void EnemiesPool::Init() {
    RegisterEnemyComponents();
    pools.clear();
    templates.clear();
    // PrefabsManager has no state, so a local one serves as well when Inject was not called.
    PrefabsManager fallback;
    const PrefabsManager& prefabs = prefabsManager ? *prefabsManager : fallback;
    for (EnemyType type : kTypes) {
        const std::string_view path = PrefabPath(type);
        std::shared_ptr<engine::Prefab> prefab = prefabs.LoadPrefabFromPath(path);
        if (!prefab) {
            engine::Log::Error(fmt::format("EnemiesPool: no enemy template at \"{0}\" (assets/prefabs/{0}.json)", path));
            continue;
        }
        // Stored before the loop because CreateInstance looks the template up in this map.
        templates[type] = prefab;
        std::deque<engine::Handle<EnemyView>> queue;
        for (int i = 0; i < initialSize; ++i) {
            EnemyView* enemy = CreateInstance(type);
            // A template without an EnemyView would fail every time, so stopping here logs the
            // error once instead of initialSize times.
            if (!enemy) break;
            enemy->gameObject().SetActive(false);
            queue.push_back(enemy);
        }
        // An initialSize of 0 is no failure: the type keeps its template and an empty queue, and
        // Get creates enemies on demand.
        if (queue.empty() && initialSize > 0) {
            templates.erase(type);
            continue;
        }
        pools[type] = std::move(queue);
    }
}

EnemyView* EnemiesPool::CreateInstance(EnemyType type) {
    auto it = templates.find(type);
    if (it == templates.end()) return nullptr;
    engine::GameObject& go = engine::Instantiate(*it->second);
    EnemyView* view = go.GetComponent<EnemyView>();
    if (!view) {
        engine::Log::Error(fmt::format("EnemiesPool: the template \"{0}\" has no EnemyView on its root", PrefabPath(type)));
        engine::Destroy(&go);
        return nullptr;
    }
    return view;
}

EnemyView* EnemiesPool::Get(EnemyType type) {
    auto it = pools.find(type);
    if (it == pools.end())
        ProgrammingError<std::logic_error>(fmt::format("Pool for type {0} not initialized", ToString(type)));
    EnemyView* enemy = nullptr;
    auto& queue = it->second;
    // With a destroyed enemy at the front followed by A and B, this drops the dead handle, takes A
    // and leaves B queued.
    while (!queue.empty() && !enemy) {
        enemy = queue.front().Get();  // one destroyed elsewhere is dropped
        queue.pop_front();
    }
    if (!enemy) enemy = CreateInstance(type);
    if (!enemy) return nullptr;
    enemy->gameObject().SetActive(true);
    return enemy;
}

void EnemiesPool::ReturnToPool(EnemyType type, EnemyView& obj) {
    auto it = pools.find(type);
    if (it == pools.end())
        ProgrammingError<std::logic_error>(fmt::format("Pool for type {0} not initialized", ToString(type)));
    // The queue has no upper limit: if 16 enemies are taken from a pool of 15 and all come back,
    // it holds 16.
    it->second.push_back(&obj);
}

size_t EnemiesPool::PooledCount(EnemyType type) const {
    auto it = pools.find(type);
    return it == pools.end() ? 0 : it->second.size();
}

}  // namespace game
