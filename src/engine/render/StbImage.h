#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The engine's one use of stb_image, kept out of every header.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first, as stored in the file
    std::string error;          // empty on success
};

DecodedImage DecodeImageRgba(std::span<const uint8_t> bytes);

}  // namespace engine
