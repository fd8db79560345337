#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/UiFrame.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class RectTransform;

// A graphic as the renderer draws it this frame, from Canvas::CollectGraphics.
struct GraphicDraw {
    Graphic* graphic = nullptr;
    // World corners of the graphic's rect (screen pixels under an overlay canvas): bottom left,
    // top left, top right, bottom right.
    std::array<glm::vec3, 4> corners{};
    // graphic colour × transition tint × the alpha of the canvas groups above it.
    glm::vec4 color{1.0f};
    int depth = 0;  // draw index within the canvas
};

// Base of everything a canvas draws. Needs a RectTransform on its object.
class Graphic : public Component {
public:
    Graphic() = default;
    ~Graphic() override;

    // Authored colour; the drawn colour also carries the tint and the groups' alpha.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether raycasts (and so pointer events) can hit this graphic.
    bool raycastTarget = true;

    bool WantsUpdates() const override { return false; }
    void Awake() override;

    RectTransform* rectTransform() const;
    // The root canvas above this graphic, or null when it is not under a canvas.
    Canvas* canvas() const;

    // Multiplier written by a Selectable's colour transition (white when none).
    glm::vec4 tintColor() const { return tint_; }
    void SetTintColor(const glm::vec4& tint) { tint_ = tint; }

    // Whether a raycast at `screenPoint` hits this graphic: by default, inside its rect. The
    // canvas only asks for points inside the rect, so an override can only refine (an alpha test,
    // a circle), never grow the hit area.
    virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const;

    // Appends this graphic's triangles (three vertices each) for `draw`. The base draws nothing;
    // Image draws its quad or fill; Text leaves glyphs to the renderer (see Text::BuildGlyphs).
    // Winding is not consistent: draw UI without face culling.
    virtual void PopulateMesh(const GraphicDraw& draw, std::vector<UiVertex>& out) const;

private:
    glm::vec4 tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
