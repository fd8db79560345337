#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes `width` × `height` RGBA8 pixels, rows top to bottom, as a PNG. False, with the reason
// in `error`, when the size does not match the pixels or the file cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgbaTopToBottom,
              std::string* error);

}  // namespace engine
