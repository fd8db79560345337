#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and gates a whole UI subtree. Groups nest: alphas multiply and the flags combine with
// "and" up to (and including) the nearest group with ignoreParentGroups. A disabled group
// counts as absent.
class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    ~CanvasGroup() override;

    bool WantsUpdates() const override { return false; }

    // In [0, 1]; multiplies the colour alpha of every graphic below.
    float alpha() const { return alpha_; }
    void SetAlpha(float value);

    // When false, selectables below (buttons, sliders, input fields) are not interactable.
    bool interactable = true;
    // When false, graphics below are not hit by raycasts: pointer events pass through.
    bool blocksRaycasts = true;
    // When true, groups above this one have no effect on this subtree.
    bool ignoreParentGroups = false;

    // The alpha the subtree gets from this group and those above it.
    float effectiveAlpha() const;

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
