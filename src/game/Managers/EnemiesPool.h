#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "game/Configs/EnemyType.h"

namespace engine {
class Prefab;
}

namespace ioc {
class Injector;
}

namespace game {

class EnemyView;
class PrefabsManager;

// Ready-made enemies by type, filled at start-up: 15 inactive instances of each template
// ("Enemies/Basic", "Enemies/Fast", "Enemies/Armored"). Asking for a type that was never filled
// is a programming error in every build: an error line naming the type, then std::logic_error.
class EnemiesPool {
public:
    void Inject(ioc::Injector& injector);

    int initialSize = 15;

    // Called once by the start-up command. A template that is missing or has no EnemyView is
    // logged and its type left without a pool.
    void Init();
    // An active enemy of that type: the oldest pooled one, or a new instance when none is left.
    // Throws std::logic_error "Pool for type <Type> not initialized" for a type without a pool.
    EnemyView* Get(EnemyType type);
    // Queues `obj` as it is (Get activates whatever it hands out); throws as Get does.
    void ReturnToPool(EnemyType type, EnemyView& obj);

    // "Enemies/<Type>"; throws std::out_of_range "type: No prefab path for <n>" for any other value.
    static std::string_view PrefabPath(EnemyType type);
    // Enemies waiting in the pool of that type (0 when it has none).
    size_t PooledCount(EnemyType type) const;

private:
    EnemyView* CreateInstance(EnemyType type);

    PrefabsManager* prefabsManager = nullptr;
    std::map<EnemyType, std::deque<engine::Handle<EnemyView>>> pools;
    std::map<EnemyType, std::shared_ptr<engine::Prefab>> templates;
};

}  // namespace game
