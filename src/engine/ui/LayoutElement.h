/*
 * Stores layout sizes set by hand and hands them out through ILayoutElement. The setters just
 * store and notify nobody: a LayoutGroup above notices a new value because it reads the getters
 * again and compares them with its last reading.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Overrides the sizes a layout group reads for this object. Unset values are -1.
class LayoutElement : public Component, public ILayoutElement {
public:
    LayoutElement() = default;
    ~LayoutElement() override;

    bool WantsUpdates() const override { return false; }

    // Leave this object out of its parent's layout group entirely.
    bool ignoreLayout = false;

    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { minHeight_ = v; }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v) { layoutPriority_ = v; }
    // While this is false, LayoutGroup's change check records the element as inactive and skips
    // its sizes, so switching it on or off counts as a change.
    bool layoutActive() const override { return enabled() && !IsDestroying(); }

private:
    // Negative, so that a size of 0 set on purpose can be told from an unset one.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // Also among the values LayoutGroup compares, so changing it alone leads to a new layout.
    int layoutPriority_ = 1;
};

}  // namespace engine
