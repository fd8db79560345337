/*
 * Shared behaviour of what a canvas draws: finding its rect and its canvas, and a hit test against
 * the whole rect.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::Awake() {
    if (!rectTransform()) {
        Log::Error("UI graphic on '" + gameObject().name +
                   "' has no RectTransform and will not be drawn: create the object with "
                   "GameObject::Create<RectTransform>");
    }
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Cast(&transform());
}

// Climbs the whole parent chain, each canvas found replacing the last, so the topmost wins over
// nested ones. That one must also report itself as a root canvas, else the result is null.
Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (const RectTransform* rt = rectTransform(); rt; rt = rt->parentRect()) {
        if (Canvas* c = rt->uiParts().canvas) found = c;
    }
    return found && found->isRootCanvas() ? found : nullptr;
}

// Without a RectTransform nothing can be hit.
bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

void Graphic::PopulateMesh(const GraphicDraw& /*draw*/, std::vector<UiVertex>& /*out*/) const {}

}  // namespace engine
