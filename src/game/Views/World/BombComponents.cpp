/*
 * Maps the bomb classes' template field names to their members, in one function that holds all
 * three registrations. Only authored values are declared. State made at run time, such as the
 * bomb's level and layer mask, stays out.
 */
#include "game/Views/World/BombComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Views/World/BombDropper.h"
#include "game/Views/World/BombView.h"
#include "game/Views/World/BombingArea.h"
#include "game/Views/World/SpriteRadialFill.h"

namespace game {

void RegisterBombComponents() {
    // bombLevel is written by BombDropper on release and targetsMask by Awake, so neither is a
    // field here.
    engine::ComponentRegistry::Register<BombView>("BombView")
        .Field("explosionPrefab", &BombView::explosionPrefab)
        .Field("explosionRadius", &BombView::explosionRadius);
    // startRotation is left out because Awake captures it from the placed object.
    engine::ComponentRegistry::Register<BombingArea>("BombingArea")
        .Field("bombDropperVisual", &BombingArea::bombDropperVisual)
        .Field("radiusDifference", &BombingArea::radiusDifference);
    engine::ComponentRegistry::Register<BombDropper>("BombDropper")
        .Field("bombPrefab", &BombDropper::bombPrefab)
        .Field("dropPoint", &BombDropper::dropPoint)
        .Field("bombingArea", &BombDropper::bombingArea)
        .Field("spriteRadialFill", &BombDropper::spriteRadialFill)
        .Field("strokeSprite", &BombDropper::strokeSprite)
        .Field("targetSprite", &BombDropper::targetSprite)
        .Field("bombObject", &BombDropper::bombObject)
        .Field("aimRenderer", &BombDropper::aimRenderer);
}

}  // namespace game
