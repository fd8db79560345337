/*
 * Builds the smaller levels of an RGBA8 image by repeated box averaging, each level from the one
 * above and not from the full image. For sRGB images the colour bytes go through a shared pair of
 * lookup tables, to linear light before the average and back to bytes after it. Every level is
 * rounded to bytes before the next one reads it.
 */
#include "engine/render/gl/MipChain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/ColorSpace.h"

namespace engine::gl {

namespace {

struct SrgbTables {
    std::array<float, 256> toLinear{};
    // Linear light in 1/4095 steps to the nearest encoded byte.
    std::array<uint8_t, 4096> toSrgb{};

    // The tables spare a pow per texel and channel. They matter for brightness: half black and
    // half white averages to 0.5 in linear light, which encodes to about 188, where a plain byte
    // average gives 128.
    SrgbTables() {
        for (int i = 0; i < 256; ++i) toLinear[static_cast<size_t>(i)] = SrgbToLinear(static_cast<float>(i) / 255.0f);
        for (int i = 0; i < 4096; ++i) {
            const float l = static_cast<float>(i) / 4095.0f;
            const float s = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
            toSrgb[static_cast<size_t>(i)] = static_cast<uint8_t>(std::lround(std::clamp(s, 0.0f, 1.0f) * 255.0f));
        }
    }
};

const SrgbTables& Tables() {
    static const SrgbTables tables;
    return tables;
}

void Halve(const MipLevel& src, MipLevel& dst, bool srgb) {
    dst.width = std::max(1, src.width / 2);
    dst.height = std::max(1, src.height / 2);
    dst.pixels.assign(static_cast<size_t>(dst.width) * static_cast<size_t>(dst.height) * 4, 0);
    const SrgbTables& t = Tables();
    for (int y = 0; y < dst.height; ++y) {
        // Rows and columns that feed this texel: two, or three where an odd size leaves one over.
        const int y0 = std::min(2 * y, src.height - 1);
        // The last row runs to the end of the source so that nothing is dropped. With a source
        // height of 5 and a result of 2, row 0 takes rows 0 and 1, and row 1 takes rows 2 to 4. A
        // height of 1 gives y0 = y1 = 0.
        const int y1 = (y == dst.height - 1) ? src.height - 1 : std::min(2 * y + 1, src.height - 1);
        for (int x = 0; x < dst.width; ++x) {
            const int x0 = std::min(2 * x, src.width - 1);
            const int x1 = (x == dst.width - 1) ? src.width - 1 : std::min(2 * x + 1, src.width - 1);
            float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            int n = 0;
            for (int sy = y0; sy <= y1; ++sy) {
                for (int sx = x0; sx <= x1; ++sx) {
                    const uint8_t* p = &src.pixels[(static_cast<size_t>(sy) * static_cast<size_t>(src.width) +
                                                    static_cast<size_t>(sx)) * 4];
                    for (int c = 0; c < 3; ++c) {
                        // Colour is not weighted by alpha, so fully transparent texels count as
                        // much as opaque ones.
                        sum[c] += srgb ? t.toLinear[p[c]] : static_cast<float>(p[c]);
                    }
                    sum[3] += static_cast<float>(p[3]);
                    ++n;
                }
            }
            uint8_t* out = &dst.pixels[(static_cast<size_t>(y) * static_cast<size_t>(dst.width) +
                                        static_cast<size_t>(x)) * 4];
            const float inv = 1.0f / static_cast<float>(n);
            for (int c = 0; c < 3; ++c) {
                const float v = sum[c] * inv;
                // The clamp keeps the index within 0 to 4095 should rounding push the average past
                // 1.
                out[c] = srgb ? t.toSrgb[static_cast<size_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 4095.0f))]
                              : static_cast<uint8_t>(std::lround(v));
            }
            out[3] = static_cast<uint8_t>(std::lround(sum[3] * inv));
        }
    }
}

}  // namespace

std::vector<MipLevel> BuildMipChain(const uint8_t* pixels, int width, int height, bool srgb) {
    std::vector<MipLevel> levels;
    // A 1 × 1 image has no level below it, so it returns an empty list just as bad input does.
    if (!pixels || width <= 0 || height <= 0 || (width == 1 && height == 1)) return levels;
    MipLevel top;
    top.width = width;
    top.height = height;
    top.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    int count = 0;
    // Must halve exactly as Halve does, or the reserve falls short: 5 × 3 goes to 2 × 1 and then 1
    // × 1, a count of 2.
    for (int w = width, h = height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2)) ++count;
    levels.reserve(static_cast<size_t>(count));  // `above` points into it
    const MipLevel* above = &top;
    while (above->width > 1 || above->height > 1) {
        MipLevel& next = levels.emplace_back();
        Halve(*above, next, srgb);
        above = &next;
    }
    return levels;
}

}  // namespace engine::gl
