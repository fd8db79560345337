/*
 * Encodes pixels as PNG through stb_image_write, whose implementation is compiled here without its
 * own file functions. WritePng opens and closes the file itself and hands the encoder AppendToFile
 * as the sink for its output.
 */
#include "engine/platform/Screenshot.h"

#include <cstdio>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
// Called by the encoder with a chunk of output; `context` is the FILE pointer that WritePng passed
// in.
void AppendToFile(void* context, void* data, int size) {
    auto* file = static_cast<std::FILE*>(context);
    if (size > 0) std::fwrite(data, 1, static_cast<size_t>(size), file);
}
}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgbaTopToBottom,
              std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Widening to size_t before multiplying avoids int overflow. A 1080x1920 image needs exactly
    // 8294400 bytes, four a pixel.
    if (width <= 0 || height <= 0 ||
        rgbaTopToBottom.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return fail("no image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels to write");
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(path.string() + ": cannot be written");
    const int ok = stbi_write_png_to_func(AppendToFile, file, width, height, 4, rgbaTopToBottom.data(), width * 4);
    // Closing flushes buffered bytes, so a failure here is a failed write as well. It happens
    // before the check so that the file is closed on both paths.
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        std::error_code ec;
        // The error_code form does not throw if removal fails, so the caller still gets the reason
        // below.
        std::filesystem::remove(path, ec);
        return fail(path.string() + ": writing the PNG failed");
    }
    return true;
}

}  // namespace engine
