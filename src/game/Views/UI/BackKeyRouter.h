#pragma once

#include "engine/core/Component.h"

namespace game {

class BasePanelView;

// The back key (Escape on desktop, Android's back later) goes to the topmost panel on screen:
// the root panel view of the most recently loaded scene that is active and not hiding.
class BackKeyRouter final : public engine::Component {
public:
    void Update() override;

    // nullptr when no panel is on screen.
    static BasePanelView* TopmostPanel();
    // What one press of the key does.
    static void Route();
};

}  // namespace game
