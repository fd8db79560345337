#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gl/MipChain.h"

using engine::gl::BuildMipChain;
using engine::gl::MipLevel;

namespace {

std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> p;
    for (int i = 0; i < w * h; ++i) p.insert(p.end(), {r, g, b, a});
    return p;
}

// Every level halves (never below 1) down to 1 x 1, as GL counts a complete chain.
TEST(MipChainTest, LevelSizesFollowGlsChain) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {1, 1, {}},
        {2, 2, {{1, 1}}},
        {4, 4, {{2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 8, {{1, 4}, {1, 2}, {1, 1}}},
        {100, 30, {{50, 15}, {25, 7}, {12, 3}, {6, 1}, {3, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> pixels = Solid(c.w, c.h, 10, 20, 30, 40);
        const std::vector<MipLevel> levels = BuildMipChain(pixels.data(), c.w, c.h, false);
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.w << "x" << c.h;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.w << "x" << c.h << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second) << c.w << "x" << c.h << " level " << i + 1;
            ASSERT_EQ(levels[i].pixels.size(), static_cast<size_t>(levels[i].width * levels[i].height * 4));
            // A flat colour stays that colour at every level, in either colour space.
            for (size_t k = 0; k < levels[i].pixels.size(); k += 4) {
                EXPECT_EQ(levels[i].pixels[k], 10);
                EXPECT_EQ(levels[i].pixels[k + 3], 40);
            }
        }
    }
}

// Black and white texels average to mid grey: 128 as bytes, but as light (sRGB) half the light
// is 188, which is what GL's own mipmaps of an sRGB texture hold. Alpha is averaged as it is.
TEST(MipChainTest, AveragesRawBytesOrLinearLight) {
    const std::vector<uint8_t> checker = {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0};
    struct Case {
        bool srgb;
        int colour;
    };
    for (const Case c : {Case{false, 128}, Case{true, 188}}) {
        const std::vector<MipLevel> levels = BuildMipChain(checker.data(), 2, 2, c.srgb);
        ASSERT_EQ(levels.size(), 1u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(levels[0].pixels[static_cast<size_t>(k)], c.colour) << "srgb " << c.srgb;
        EXPECT_EQ(levels[0].pixels[3], 128) << "srgb " << c.srgb;
    }
}

// An odd size does not drop its last row or column: it folds into the texel beside it.
TEST(MipChainTest, OddSizesKeepTheirLastTexels) {
    std::vector<uint8_t> row;
    for (uint8_t v : {0, 30, 60}) row.insert(row.end(), {v, v, v, 255});
    const std::vector<MipLevel> levels = BuildMipChain(row.data(), 3, 1, false);
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(levels[0].width, 1);
    EXPECT_EQ(levels[0].pixels[0], 30);
}

}  // namespace
