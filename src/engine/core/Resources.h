#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Anything Resources can hand out by path.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;  // the path it was loaded from
};

class TextAsset final : public Asset {
public:
    std::string text;
};

// Finds an asset for a path (without extension, relative to the asset root) or returns null.
// For assets that are not files of their own (built-in meshes, sprites over textures); assets kept
// as files are an AssetFileKind, so that every one of them is found by the same rule.
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& root, std::string_view path)>;

// How a resource path ("Prefabs/Levels/Level3", "Materials/Ground/Meadow", "Enemies/Basic") leads
// to a file under the asset root; the same for every kind of asset (docs/engine.md, "Resources"):
//   - The path is relative and '/'-separated; an empty one, an absolute one, or one with a "..",
//     "." or empty segment, a backslash or a NUL is refused (it could leave the asset root).
//   - Its first segment, compared without regard to case, picks the kind whose folder it names
//     ("Prefabs/..." and "prefabs/..." both lead into assets/prefabs/); the rest is exact.
//   - A path whose first segment names no kind is looked for in the kinds that take bare paths,
//     in the order they were added (templates, then sounds): "Enemies/Basic" is
//     prefabs/Enemies/Basic.json, "Click" is audio/Click.wav.
//   - The file is the path with each of the kind's extensions in turn; a path that already ends
//     in one of them (compared without regard to case) is also taken as it is.
//   - Nothing found: a plain text file at exactly the path (or with ".json" or ".txt") is a
//     TextAsset, as before any kind was known.
struct AssetFileKind {
    std::string folder;                   // under the asset root, lower case: "prefabs"
    std::vector<std::string> extensions;  // in order of preference: {".png", ".jpg"}
    bool barePaths = false;               // also look here for paths that name no folder
    // Reads the file found for `path`; null (after logging what is wrong with it) when it is no
    // valid asset. An asset left without a name is named after the path.
    std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string_view path)> load;
};

// Where a path leads: the file, or why there is none ("no asset at \"X\" (looked for ...)",
// "resource path \"../x\" refused: ...").
struct ResourceLocation {
    std::filesystem::path file;
    std::string error;
    bool found() const { return !file.empty(); }
};

// Whether `path` lies in `folder` by the rule above (first segment equal without regard to case);
// `rest` gets the part after it.
bool ResourcePathIn(std::string_view path, std::string_view folder, std::string_view* rest = nullptr);
// Empty when `path` is a valid resource path, else why not.
std::string CheckResourcePath(std::string_view path);
// The file of `path` for one kind under `root`, by the rule above; empty when there is none.
std::filesystem::path FindAssetFile(const std::filesystem::path& root, std::string_view path,
                                    const AssetFileKind& kind);

// An asynchronous load; completes on a later frame (never inside the call that started it).
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Null when nothing was found.
    std::shared_ptr<Asset> asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> assetAs() const { return std::dynamic_pointer_cast<T>(asset_); }
    // Runs at completion, or at once if already complete.
    void OnCompleted(std::function<void(ResourceRequest&)> callback);

private:
    friend class ResourceSystem;
    std::string path_;
    int requestFrame_ = 0;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
    std::vector<std::function<void(ResourceRequest&)>> callbacks_;
};

// Per-engine asset state: the root, registered assets, loaders and a cache.
class ResourceSystem {
public:
    ResourceSystem();
    std::filesystem::path root() const { return root_; }
    void SetRoot(std::filesystem::path root);
    // The root from SKYSTRIKE_ASSETS, or "assets" next to the executable, or the source tree's.
    static std::filesystem::path DiscoverRoot();

    // The text of the file `path` leads to (any kind), or none.
    std::optional<std::string> LoadText(std::string_view path) const;
    // Null for a missing path, without a log line (callers check); a refused path (one that
    // could leave the root) gives null with a warning.
    std::shared_ptr<Asset> Load(std::string_view path);
    ResourceLocation Locate(std::string_view path) const;
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, int frame);
    void Register(std::string path, std::shared_ptr<Asset> asset);
    // Loaders are tried in the order added, before the plain text loader. A loader added again
    // under the same key replaces the earlier one, so module registration can be repeated.
    void AddLoader(AssetLoader loader, std::string key = {});
    // Asset kinds kept as files; a kind added again under the same key replaces the earlier one.
    // "levels" and "config" (text assets) are known from the start.
    void AddFileKind(std::string key, AssetFileKind kind);
    // Paths in `folder` are assets made from the files of `target` (sprites over textures):
    // Locate follows them there. Adding a folder again replaces its target.
    void AddFolderAlias(std::string folder, std::string target);
    void ClearCache();
    // Frame phase: completes due requests in request order.
    void ProcessRequests(int frame);

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> registered_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
    // By file, so that two spellings of one path ("Prefabs/X", "X") share the asset.
    std::unordered_map<std::string, std::shared_ptr<Asset>> fileCache_;
    std::vector<std::pair<std::string, AssetLoader>> loaders_;
    std::vector<std::pair<std::string, AssetFileKind>> kinds_;
    std::vector<std::pair<std::string, std::string>> aliases_;
    std::vector<std::shared_ptr<ResourceRequest>> pending_;
};

// Facade over the current engine's ResourceSystem. A missing path gives null, never a throw.
class Resources {
public:
    static std::filesystem::path root();
    static std::optional<std::string> LoadText(std::string_view path);
    static std::shared_ptr<Asset> Load(std::string_view path);
    // Where `path` leads, with a readable reason when nowhere (for error lines and checks).
    static ResourceLocation Locate(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    static void Register(std::string path, std::shared_ptr<Asset> asset);
    static void AddLoader(AssetLoader loader, std::string key = {});
};

}  // namespace engine
