/*
 * Keeps RGBA8 pixels in one tightly packed array and fills it from a colour, a file or encoded
 * bytes. LoadFromFile reads the whole file and hands it to LoadFromMemory, which decodes it and
 * flips the rows. Pixel (x, y) starts at byte (y * width + x) * 4. SetPixel changes the array but
 * not the version, so edits need Apply before a version check can notice them.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/StbImage.h"

namespace engine {

namespace {
// Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// The buffer size is computed from width_ and height_, which must therefore stay declared before
// pixels_. Negative sizes become 0, so with asserts compiled out they give an empty image.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0) {
    assert(width > 0 && height > 0 && "a texture needs a positive size");
}

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, const glm::vec4& rgba) {
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("Texture2D::Solid: size {}x{} is not positive; using 1x1", width, height));
        width = height = 1;
    }
    auto tex = std::make_shared<Texture2D>(width, height);
    const uint8_t px[4] = {ToByte(rgba.r), ToByte(rgba.g), ToByte(rgba.b), ToByte(rgba.a)};
    for (size_t i = 0; i < tex->pixels_.size(); i += 4) std::memcpy(&tex->pixels_[i], px, 4);
    tex->name = "Solid";
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Texture2D: cannot open '{}'", file.string()));
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(bytes, file.string());
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(std::span<const uint8_t> bytes, std::string name) {
    DecodedImage image = DecodeImageRgba(bytes);
    if (!image.error.empty()) {
        Log::Error(fmt::format("Texture2D: cannot decode '{}': {}", name, image.error));
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(image.width, image.height);
    // Image files store the top row first; flip so row 0 is the bottom.
    const size_t row = static_cast<size_t>(image.width) * 4u;
    for (int y = 0; y < image.height; ++y) {
        // With 4 rows, output row 0 takes source row 3 and output row 3 takes source row 0.
        const uint8_t* src = image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * row;
        std::memcpy(tex->pixels_.data() + static_cast<size_t>(y) * row, src, row);
    }
    tex->name = std::move(name);
    return tex;
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    // Without this, an empty image could give std::clamp an upper limit of -1, below its lower
    // one, which it does not allow.
    if (pixels_.empty()) return glm::vec4(0.0f);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        Log::Warning(fmt::format("Texture2D::SetPixel({}, {}) is outside {}x{}; ignored", x, y, width_, height_));
        return;
    }
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
    p[0] = ToByte(rgba.r);
    p[1] = ToByte(rgba.g);
    p[2] = ToByte(rgba.b);
    p[3] = ToByte(rgba.a);
}

}  // namespace engine
