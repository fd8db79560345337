#pragma once

#include <cstdint>
#include <vector>

namespace engine::gl {

// One level of a texture's mipmap chain: RGBA8 texels, rows as uploaded.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The levels below level 0 of a `width` × `height` RGBA8 image, each half the size of the one
// above (never below 1), down to 1 × 1, by averaging 2 × 2 texels (the last row or column of an
// odd size folds into its neighbour). With `srgb` the colour channels are averaged as linear
// light, as GL does for sRGB textures; alpha is always averaged as it is. Built on the CPU because
// a software driver compiles a blit shader for every format and size class it generates mipmaps of.
std::vector<MipLevel> BuildMipChain(const uint8_t* pixels, int width, int height, bool srgb);

}  // namespace engine::gl
