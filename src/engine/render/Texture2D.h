#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Resources.h"
#include "engine/render/DataVersion.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// An RGBA8 image in memory, rows bottom-up (row 0 is the bottom, as GL samples it). The GL
// backend uploads it and re-uploads when `version()` changes.
class Texture2D final : public Asset {
public:
    Texture2D(int width, int height);

    // A generated texture of one colour (components 0..1).
    static std::shared_ptr<Texture2D> Solid(int width, int height, const glm::vec4& rgba);
    // PNG (or any format stb_image reads). Logs an error naming the file and returns null when it
    // is missing or cannot be decoded.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::filesystem::path& file);
    static std::shared_ptr<Texture2D> LoadFromMemory(std::span<const uint8_t> bytes, std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    // Colour 0..1 at a pixel; out-of-range coordinates clamp to the edge.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& rgba);
    // Call after SetPixel edits so the backend uploads them.
    void Apply() { version_ = NextDataVersion(); }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = NextDataVersion();
};

}  // namespace engine
