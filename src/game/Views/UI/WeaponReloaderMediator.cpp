/*
 * Links the bomb dropper's reload event to the gauge. Registration looks for the dropper once and
 * subscribes, and removal unsubscribes.
 */
#include "game/Views/UI/WeaponReloaderMediator.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "game/Managers/StatsHelper.h"
#include "game/Views/UI/WeaponReloaderView.h"
#include "game/Views/World/BombDropper.h"

namespace game {

void WeaponReloaderMediator::OnRegister() { Init(); }

void WeaponReloaderMediator::OnRemove() { Resolve(); }

void WeaponReloaderMediator::Init() {
    bombDropper = engine::FindObjectOfType<BombDropper>();
    if (!bombDropper) {
        engine::Log::Warning("WeaponReloaderMediator: no BombDropper in the loaded scenes; the reload gauge stays empty");
        return;
    }
    bombDropper->OnStartReload.AddListener(this, &WeaponReloaderMediator::OnStartReload);
}

void WeaponReloaderMediator::Resolve() {
    if (bombDropper) bombDropper->OnStartReload.RemoveListener(this, &WeaponReloaderMediator::OnStartReload);
    // Emptying the handle makes a second Resolve do nothing.
    bombDropper.Reset();
}

void WeaponReloaderMediator::OnStartReload() {
    if (!StatsHelper::Instance) {
        engine::Log::Warning("WeaponReloaderMediator: no StatsHelper; the reload is not shown");
        return;
    }
    // The reload time is read at every start, so a changed stat takes effect with the next fill
    // that begins.
    viewAs<WeaponReloaderView>().StartAnimationReload(StatsHelper::Instance->GetReloadTime());
}

}  // namespace game
