#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasSystem::Register(Canvas& canvas) {
    for (const auto& h : canvases_) {
        if (h.Get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

void CanvasSystem::CollectCanvases(std::vector<Canvas*>& out) {
    out.clear();
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    for (const auto& h : canvases_) {
        Canvas* c = h.Get();
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    });
}

void CanvasSystem::UpdateLayout() {
    RectTransform::PassScope pass;
    std::vector<Canvas*> canvases;
    CollectCanvases(canvases);
    for (Canvas* c : canvases) c->UpdateLayout();
}

}  // namespace engine
