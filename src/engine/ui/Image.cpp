#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Math.h"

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

void Quad(const GraphicDraw& draw, glm::vec2 min, glm::vec2 max, std::vector<UiVertex>& out) {
    Triangle(draw, {min.x, min.y}, {min.x, max.y}, {max.x, max.y}, out);
    Triangle(draw, {min.x, min.y}, {max.x, max.y}, {max.x, min.y}, out);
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
    if (type == Type::Simple) {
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

}  // namespace engine
