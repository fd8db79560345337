/*
 * Makes the effect helpers known to the component registry by name, with the fields that can be
 * set from data. One call covers them all, the sprite hitpoints bar included, which has its own
 * registration function. The codec comes first because the specialEffects field needs it.
 */
#include "game/Views/World/EffectComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/CurveJson.h"
#include "game/Views/UI/SpriteHitpointsBar.h"
#include "game/Views/World/BillboardBehaviorView.h"
#include "game/Views/World/LookAtCameraComponent.h"
#include "game/Views/World/SpecialEffect.h"
#include "game/Views/World/SpecialEffectsView.h"
#include "game/Views/World/SpriteRadialFill.h"

namespace engine {

// Has to stand before the registration below: an explicit specialisation must be declared before
// the first use that would instantiate the general template for this type.
template <>
struct FieldCodec<game::SpecialEffectEntry> : detail::PlainCodec<game::SpecialEffectEntry> {
    static bool Parse(const TemplateValue& v, game::SpecialEffectEntry& out, FieldParseContext& ctx) {
        return detail::ReadTemplateThroughJson(v, out, ctx);
    }
};

}  // namespace engine

namespace game {

void RegisterEffectComponents() {
    engine::ComponentRegistry::Register<SpriteRadialFill>("SpriteRadialFill")
        .Field("fill", &SpriteRadialFill::fill)
        .Field("startAngle", &SpriteRadialFill::startAngle)
        .Field("clockwise", &SpriteRadialFill::clockwise)
        .Field("invert", &SpriteRadialFill::invert)
        .Field("softness", &SpriteRadialFill::softness)
        .Field("centerUV", &SpriteRadialFill::centerUV);
    engine::ComponentRegistry::Register<LookAtCameraComponent>("LookAtCameraComponent")
        .Field("maxAngleDeviation", &LookAtCameraComponent::maxAngleDeviation);
    // Registered without fields: its direction arrives at run time through Refresh.
    engine::ComponentRegistry::Register<BillboardBehaviorView>("BillboardBehaviorView");
    engine::ComponentRegistry::Register<SpecialEffect>("SpecialEffect")
        .Field("killTime", &SpecialEffect::killTime);
    engine::ComponentRegistry::Register<SpecialEffectsView>("SpecialEffectsView")
        .Field("specialEffects", &SpecialEffectsView::specialEffects);
    RegisterSpriteHitpointsBar();
}

}  // namespace game
