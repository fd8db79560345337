// Resources loaders of the render module (RenderWorld::InstallAssetLoaders).
#include <filesystem>
#include <string_view>

#include "engine/core/Resources.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr std::string_view kTexturePrefix = "textures/";
constexpr std::string_view kSpritePrefix = "sprites/";

// The prefix stays part of the file path: "textures/wall" is looked up under root as
// textures/wall.png, then textures/wall.jpg.
std::shared_ptr<Asset> LoadTexture(const std::filesystem::path& root, std::string_view path) {
    if (!path.starts_with(kTexturePrefix)) return nullptr;
    for (const char* ext : {".png", ".jpg"}) {
        std::filesystem::path file = root / (std::string(path) + ext);
        std::error_code ec;
        // The error_code overload does not throw on a failed lookup, so the loop moves on to the
        // next extension.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        auto tex = Texture2D::LoadFromFile(file);
        if (tex) tex->name = std::string(path);
        // The first file that exists decides the result; if it fails to load, the other extension
        // is not tried.
        return tex;
    }
    return nullptr;
}

// Swaps the prefix to find the source image, so "sprites/icon" is built from the texture
// "textures/icon".
std::shared_ptr<Asset> LoadSprite(const std::filesystem::path&, std::string_view path) {
    if (!path.starts_with(kSpritePrefix)) return nullptr;
    // Through Resources, so the texture is decoded once and shared with direct texture loads.
    std::string texturePath = std::string(kTexturePrefix) + std::string(path.substr(kSpritePrefix.size()));
    auto tex = Resources::Load<Texture2D>(texturePath);
    if (!tex) return nullptr;
    auto sprite = Sprite::FromTexture(tex);
    if (sprite) sprite->name = std::string(path);
    return sprite;
}
}  // namespace

void RenderWorld::InstallAssetLoaders(ResourceSystem& resources) {
    // Each loader returns null for a path outside its own prefix, so the two do not compete for a
    // path.
    resources.AddLoader(LoadTexture);
    resources.AddLoader(LoadSprite);
}

}  // namespace engine
