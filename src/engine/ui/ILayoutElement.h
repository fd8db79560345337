#pragma once

namespace engine {

// Something that tells a layout group how big it wants to be: texts, layout groups, LayoutElement.
// Negative values mean "no opinion". Of several sources on one object, the highest
// layoutPriority with an opinion wins (the largest value among equals).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    // Called by the canvas before the sizes are read: children before parents, the horizontal
    // pass before the vertical one.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
    // Whether this source is taken into account now (an enabled component).
    virtual bool layoutActive() const = 0;
};

}  // namespace engine
