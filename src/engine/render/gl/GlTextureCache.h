#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace engine::gl {

// GPU copies of textures, keyed by the texture's address and version (versions are unique in the
// process, so a new texture at a freed address is never taken for the old one). With Srgb the
// texels are stored as GL_SRGB8_ALPHA8 and sampling returns linear colour for the lighting maths;
// Raw keeps the bytes as they are, for passes that write authored sRGB colours directly. Filter
// and wrap modes follow the texture's fields on every use. Needs a current context.
class GlTextureCache {
public:
    enum class ColorSpace { Srgb, Raw };
    explicit GlTextureCache(ColorSpace space = ColorSpace::Srgb) : space_(space) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of the uploaded texture; marks it used in `frame`.
    unsigned Get(const Texture2D& texture, int frame);
    // Frees textures not used in the last `maxIdleFrames` frames.
    void Evict(int frame, int maxIdleFrames);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        unsigned name = 0;
        uint64_t version = 0;
        int lastUsedFrame = 0;
        int filter = -1;
        int wrap = -1;
    };
    std::unordered_map<const Texture2D*, Entry> entries_;
    ColorSpace space_ = ColorSpace::Srgb;
};

}  // namespace engine::gl
