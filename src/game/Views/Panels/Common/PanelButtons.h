#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/Views/Panels/Common/PurchaseButton.h"

namespace game {

// Points a panel button's clicks at `method` of `owner`; wiring twice still calls it once.
template <class T>
void WireButton(const engine::Handle<engine::Button>& button, T* owner, void (T::*method)()) {
    if (engine::Button* b = button.Get()) {
        b->onClick.RemoveListener(owner, method);
        b->onClick.AddListener(owner, method);
    }
}

template <class T>
void UnwireButton(const engine::Handle<engine::Button>& button, T* owner, void (T::*method)()) {
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(owner, method);
}

// The same for a price button's own button.
template <class T>
void WireButton(const engine::Handle<PurchaseButton>& purchase, T* owner, void (T::*method)()) {
    if (PurchaseButton* p = purchase.Get()) WireButton(engine::Handle<engine::Button>(p->Button()), owner, method);
}

template <class T>
void UnwireButton(const engine::Handle<PurchaseButton>& purchase, T* owner, void (T::*method)()) {
    if (PurchaseButton* p = purchase.Get()) UnwireButton(engine::Handle<engine::Button>(p->Button()), owner, method);
}

}  // namespace game
