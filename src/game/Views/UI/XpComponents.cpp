/*
 * Registers the fields of the experience bar and its popup by name, and puts lower limits on the
 * numbers that the views use as divisors, delays or random spreads.
 */
#include "game/Views/UI/XpComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Views/UI/XpPopupView.h"
#include "game/Views/UI/XpProgressBarView.h"

namespace game {

void RegisterXpComponents() {
    using engine::ComponentRegistry;
    // A limit belongs to the field named just before it, so the order in the chain matters. The
    // one on pendingToMinDelay keeps DelayFor from dividing by zero, and the one on maxSlots keeps
    // the highest slot index, maxSlots - 1, from falling below 0.
    ComponentRegistry::Register<XpProgressBarView>("XpProgressBarView")
        .Field("slider", &XpProgressBarView::slider)
        .Field("levelText", &XpProgressBarView::levelText)
        .Field("bar", &XpProgressBarView::bar)
        .Field("popupTemplate", &XpProgressBarView::popupTemplate)
        .Field("lvlupAnim", &XpProgressBarView::lvlupAnim)
        .Field("topOffset", &XpProgressBarView::topOffset)
        .Field("stepX", &XpProgressBarView::stepX)
        .Field("stepY", &XpProgressBarView::stepY)
        .Field("jitterX", &XpProgressBarView::jitterX)
        .AtLeast(0.0)
        .Field("jitterY", &XpProgressBarView::jitterY)
        .AtLeast(0.0)
        // One slot at least; the pacing divides by the queue length.
        .Field("maxSlots", &XpProgressBarView::maxSlots)
        .AtLeast(1)
        .Field("minDelay", &XpProgressBarView::minDelay)
        .AtLeast(0.0)
        .Field("normalDelay", &XpProgressBarView::normalDelay)
        .AtLeast(0.0)
        .Field("pendingToMinDelay", &XpProgressBarView::pendingToMinDelay)
        .AtLeast(1)
        .Field("deactivationLevelUpDelay", &XpProgressBarView::deactivationLevelUpDelay)
        .AtLeast(0.0);
    // However small, a lifetime above zero makes Anim enter its loop and wait at least one frame.
    // rise has no limit, and a negative value makes the popup sink.
    ComponentRegistry::Register<XpPopupView>("XpPopupView")
        .Field("text", &XpPopupView::text)
        .Field("group", &XpPopupView::group)
        // A popup that ended inside its own start would land before the bar listens.
        .Field("lifetime", &XpPopupView::lifetime)
        .Above(0.0)
        .Field("rise", &XpPopupView::rise);
}

}  // namespace game
