#include "engine/ui/UiModule.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
    ComponentRegistry::RegisterTransform<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Field("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Field("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // Bindings are process-wide and accumulate; add this one once.
    static const int alphaBinding = AnimationBindings::RegisterFloat<CanvasGroup>("alpha", &CanvasGroup::SetAlpha);
    (void)alphaBinding;
}

}  // namespace engine
