#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"

namespace engine {
class RectTransform;
}

namespace game {

// Fits its UI rectangle into the screen's safe area once, when created.
class SafeAreaHelper : public engine::Component {
public:
    // True: fit by moving the anchors; false: by moving the edge offsets inwards.
    bool useAnchors = true;
    // Ignore the safe area horizontally / vertically (use the full screen).
    bool constraintX = false;
    bool constraintY = false;
    // Screen pixels, last applied.
    engine::Rect lastSafeArea{};
    engine::Handle<engine::RectTransform> currentRectTransform;

    void Awake() override;
    void Refresh();
    void ApplySafeArea(const engine::Rect& area);
};

// Makes the helper known to panel templates.
void RegisterSafeAreaHelper();

}  // namespace game
