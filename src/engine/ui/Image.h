#pragma once

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite asset of the render module (a texture region); the UI only holds it.
class Sprite;

// A coloured rectangle, optionally showing a sprite, drawn whole (Simple) or partly (Filled).
//
// Filled: Horizontal fills from fillOrigin Left (0) or Right (1); Vertical from Bottom (0) or
// Top (1); Radial360 sweeps around the centre starting at Bottom (0), Right (1), Top (2) or
// Left (3), clockwise unless fillClockwise is false. The sweep is by angle in the rect's
// normalised square, so a quarter fill from Top clockwise is exactly the upper right quarter.
// Raycasts use the whole rect, whatever the fill.
//
// Sliced: nine quads over the sprite's border (Sprite::border), so corners keep their size while
// the edges and the centre stretch. A border of B texture pixels is
// B × 100 / (sprite.pixelsPerUnit × pixelsPerUnitMultiplier) canvas units: at the portrait
// reference (1080 × 1920) a 48-pixel border of a sprite of 100 pixels per unit is 48 canvas
// units, whatever the screen. Where the rect is narrower (or lower) than its two borders, both
// shrink in proportion until they meet. A sprite without a border draws as Simple.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    Image() = default;
    ~Image() override;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Sliced: whether the middle quad is drawn (false leaves a frame).
    bool fillCenter = true;
    // Sliced: larger values make the border thinner on the canvas. Must be positive.
    float pixelsPerUnitMultiplier = 1.0f;

    // In [0, 1].
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

    // Triangles in screen pixels with uv over the sprite; nothing for an empty fill.
    void PopulateMesh(const GraphicDraw& draw, std::vector<UiVertex>& out) const override;

private:
    void PopulateSliced(const GraphicDraw& draw, std::vector<UiVertex>& out) const;

    float fillAmount_ = 1.0f;
};

inline constexpr auto kImageTypeNames =
    MakeEnumNames(std::pair{Image::Type::Simple, "Simple"}, std::pair{Image::Type::Filled, "Filled"},
                  std::pair{Image::Type::Sliced, "Sliced"});
inline std::string_view ToString(Image::Type v) { return kImageTypeNames.Name(v); }
inline bool Parse(std::string_view text, Image::Type& out) { return kImageTypeNames.ParseInto(text, out); }

inline constexpr auto kImageFillMethodNames = MakeEnumNames(std::pair{Image::FillMethod::Horizontal, "Horizontal"},
                                                            std::pair{Image::FillMethod::Vertical, "Vertical"},
                                                            std::pair{Image::FillMethod::Radial360, "Radial360"});
inline std::string_view ToString(Image::FillMethod v) { return kImageFillMethodNames.Name(v); }
inline bool Parse(std::string_view text, Image::FillMethod& out) { return kImageFillMethodNames.ParseInto(text, out); }

}  // namespace engine
