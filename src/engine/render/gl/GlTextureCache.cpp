/*
 * Uploads a texture the first time it is asked for and again when its version changes, then hands
 * out the GL name. Get leaves the texture bound to the active unit, so callers choose the unit
 * first. It also stamps the entry with the caller's frame number, which Evict compares with its
 * own; both calls need numbers from the same counter.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/MipChain.h"

namespace engine::gl {

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, e] : entries_) glDeleteTextures(1, &e.name);
}

unsigned GlTextureCache::Get(const Texture2D& texture, int frame) {
    // A new entry starts with name 0 and with filter and wrap at -1, which match no real setting,
    // so its first use creates the name and sets both.
    Entry& e = entries_[&texture];
    if (e.name == 0) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    const bool point = texture.filterMode == FilterMode::Point;
    if (e.version != texture.version()) {
        const GLint format = space_ == ColorSpace::Srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
        // Four bytes per texel: a 4 x 2 texture needs at least 32. With fewer, GL would read past
        // the end of the pixels, so a single white texel is uploaded instead.
        const bool complete = texture.width() > 0 && texture.height() > 0 &&
                              texture.pixels().size() >= static_cast<size_t>(texture.width()) *
                                                             static_cast<size_t>(texture.height()) * 4;
        const uint8_t white[4] = {255, 255, 255, 255};
        GLint alignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        // Rows are tightly packed. Under an alignment of 8, a row 3 texels wide (12 bytes) would
        // be read as 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (complete) {
            glTexImage2D(GL_TEXTURE_2D, 0, format, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture.pixels().data());
            // Levels made here rather than by glGenerateMipmap: Mesa's software rasteriser
            // compiles a blit shader for each kind of texture it does that for (tens of ms each).
            const std::vector<MipLevel> levels = BuildMipChain(texture.pixels().data(), texture.width(),
                                                               texture.height(), space_ == ColorSpace::Srgb);
            // The chain starts below the full image, so levels[0] becomes GL level 1.
            // GL_TEXTURE_MAX_LEVEL then names the last one uploaded.
            for (size_t i = 0; i < levels.size(); ++i) {
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), format, levels[i].width, levels[i].height, 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, levels[i].pixels.data());
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, format, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        e.version = texture.version();
    }
    const int filter = point ? 0 : 1;
    if (e.filter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        e.filter = filter;
    }
    const int wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (e.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        e.wrap = wrap;
    }
    e.lastUsedFrame = frame;
    return e.name;
}

// With a limit of 600, at frame 1000 an entry last used in frame 400 stays and one from 399 goes.
// The Texture2D keys are not dereferenced, so they may belong to textures already destroyed.
void GlTextureCache::Evict(int frame, int maxIdleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsedFrame > maxIdleFrames) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
