// The single translation unit that compiles stb_image; other modules call DecodeImageRgba.
#include "engine/render/StbImage.h"

#include <climits>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

// Failures come back in `error`, with the size left at zero and no pixels.
DecodedImage DecodeImageRgba(std::span<const uint8_t> bytes) {
    DecodedImage out;
    if (bytes.empty()) {
        out.error = "no data";
        return out;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        out.error = "file too large";
        return out;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        out.error = reason ? reason : "unknown image format";
        return out;
    }
    out.width = w;
    out.height = h;
    // Widened before multiplying, since w * h * 4 can pass the int range. The copy lets stb's
    // buffer be freed right after.
    out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    stbi_image_free(data);
    return out;
}

}  // namespace engine
