#pragma once

#include "engine/core/Object.h"
#include "ioc/Mediator.h"

namespace game {

class BombDropper;

// Fills the reload gauge whenever the plane's bomb dropper starts a reload, over the plane's
// current reload time.
class WeaponReloaderMediator final : public ioc::Mediator {
public:
    void OnRegister() override;
    void OnRemove() override;

    // Finds the bomb dropper and follows its reloads.
    void Init();
    // Stops following them.
    void Resolve();
    void OnStartReload();

private:
    engine::Handle<BombDropper> bombDropper;
};

}  // namespace game
