#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Maps a point of the unit square (u right, v up) onto the drawn quad.
glm::vec2 OnQuad(const GraphicDraw& draw, glm::vec2 uv) {
    const glm::vec3& bl = draw.corners[0];
    const glm::vec3 right = draw.corners[3] - bl;
    const glm::vec3 up = draw.corners[1] - bl;
    return glm::vec2(bl + right * uv.x + up * uv.y);
}

void Triangle(const GraphicDraw& draw, glm::vec2 a, glm::vec2 b, glm::vec2 c, std::vector<UiVertex>& out) {
    for (glm::vec2 uv : {a, b, c}) out.push_back({OnQuad(draw, uv), uv, draw.color});
}

// A quad whose place on the rect (`min`..`max`, unit square) and texture uv (`uvMin`..`uvMax`)
// differ, as the pieces of a sliced image do.
void MappedQuad(const GraphicDraw& draw, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                std::vector<UiVertex>& out) {
    auto vertex = [&](bool u, bool v) {
        const glm::vec2 at(u ? max.x : min.x, v ? max.y : min.y);
        const glm::vec2 uv(u ? uvMax.x : uvMin.x, v ? uvMax.y : uvMin.y);
        out.push_back({OnQuad(draw, at), uv, draw.color});
    };
    vertex(false, false);
    vertex(false, true);
    vertex(true, true);
    vertex(false, false);
    vertex(true, true);
    vertex(true, false);
}

void Quad(const GraphicDraw& draw, glm::vec2 min, glm::vec2 max, std::vector<UiVertex>& out) {
    MappedQuad(draw, min, max, min, max, out);
}

// The four cuts across one axis of a sliced image, as fractions of the rect and of the sprite.
struct Cuts {
    std::array<float, 4> at{};
    std::array<float, 4> uv{};
};
Cuts SliceAxis(float size, float lowUnits, float highUnits, float lowPixels, float highPixels, float spritePixels) {
    Cuts c;
    // Borders that do not fit shrink together, keeping their ratio.
    const float both = lowUnits + highUnits;
    const float fit = both > size && both > 0.0f ? size / both : 1.0f;
    const float inv = size > 0.0f ? 1.0f / size : 0.0f;
    c.at = {0.0f, lowUnits * fit * inv, 1.0f - highUnits * fit * inv, 1.0f};
    if (size <= 0.0f) c.at = {0.0f, 0.0f, 0.0f, 0.0f};
    c.uv = {0.0f, lowPixels / spritePixels, 1.0f - highPixels / spritePixels, 1.0f};
    return c;
}

// Where a ray from the square's centre at `degrees` leaves the unit square.
glm::vec2 OnSquareEdge(float degrees) {
    const float a = degrees * math::kDeg2Rad;
    const glm::vec2 d(std::cos(a), std::sin(a));
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * t;
}

}  // namespace

Image::~Image() = default;

void Image::SetFillAmount(float value) {
    fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

void Image::PopulateMesh(const GraphicDraw& draw, std::vector<UiVertex>& out) const {
    if (type == Type::Sliced && sprite && sprite->hasBorder()) {
        PopulateSliced(draw, out);
        return;
    }
    if (type != Type::Filled) {
        Quad(draw, {0.0f, 0.0f}, {1.0f, 1.0f}, out);
        return;
    }
    const float amount = fillAmount_;
    if (amount <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
                Quad(draw, {1.0f - amount, 0.0f}, {1.0f, 1.0f}, out);
            } else {
                Quad(draw, {0.0f, 0.0f}, {amount, 1.0f}, out);
            }
            return;
        case FillMethod::Vertical:
            if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
                Quad(draw, {0.0f, 1.0f - amount}, {1.0f, 1.0f}, out);
            } else {
                Quad(draw, {0.0f, 0.0f}, {1.0f, amount}, out);
            }
            return;
        case FillMethod::Radial360: {
            static constexpr std::array<float, 4> kStart = {-90.0f, 0.0f, 90.0f, 180.0f};
            const float start = kStart[static_cast<size_t>(std::clamp(fillOrigin, 0, 3))];
            const float sweep = amount * 360.0f * (fillClockwise ? -1.0f : 1.0f);
            // A fan around the centre through the start, every square corner inside the sweep, and
            // the end, so the edge of the fill follows the square exactly.
            std::vector<float> angles{start};
            const float lo = std::min(start, start + sweep);
            const float hi = std::max(start, start + sweep);
            std::vector<float> corners;
            for (float c = std::ceil((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; c < hi; c += 90.0f) {
                if (c > lo) corners.push_back(c);
            }
            if (fillClockwise) std::reverse(corners.begin(), corners.end());
            angles.insert(angles.end(), corners.begin(), corners.end());
            angles.push_back(start + sweep);
            const glm::vec2 centre(0.5f);
            for (size_t i = 0; i + 1 < angles.size(); ++i) {
                Triangle(draw, centre, OnSquareEdge(angles[i]), OnSquareEdge(angles[i + 1]), out);
            }
            return;
        }
    }
}

void Image::PopulateSliced(const GraphicDraw& draw, std::vector<UiVertex>& out) const {
    const RectTransform* rt = rectTransform();
    const glm::vec2 size = rt ? rt->rect().size() : glm::vec2(0.0f);
    const float multiplier = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    const float unitsPerPixel = 100.0f / (sprite->pixelsPerUnit() * multiplier);
    const glm::vec4 border = sprite->border();  // left, bottom, right, top
    const glm::vec4 units = border * unitsPerPixel;
    const glm::vec2 pixels = sprite->rect().size();
    const Cuts x = SliceAxis(size.x, units.x, units.z, border.x, border.z, pixels.x);
    const Cuts y = SliceAxis(size.y, units.y, units.w, border.y, border.w, pixels.y);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // Pieces squeezed to nothing (a border of 0, or borders that meet) add no triangles.
            if (x.at[col + 1] <= x.at[col] || y.at[row + 1] <= y.at[row]) continue;
            MappedQuad(draw, {x.at[col], y.at[row]}, {x.at[col + 1], y.at[row + 1]}, {x.uv[col], y.uv[row]},
                       {x.uv[col + 1], y.uv[row + 1]}, out);
        }
    }
}

}  // namespace engine
