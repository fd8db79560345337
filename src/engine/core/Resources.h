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
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& root, std::string_view path)>;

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

    std::optional<std::string> LoadText(std::string_view path) const;
    std::shared_ptr<Asset> Load(std::string_view path);
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, int frame);
    void Register(std::string path, std::shared_ptr<Asset> asset);
    // Loaders are tried in the order added, before the plain text loader. A loader added again
    // under the same key replaces the earlier one, so module registration can be repeated.
    void AddLoader(AssetLoader loader, std::string key = {});
    void ClearCache();
    // Frame phase: completes due requests in request order.
    void ProcessRequests(int frame);

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> registered_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
    std::vector<std::pair<std::string, AssetLoader>> loaders_;
    std::vector<std::shared_ptr<ResourceRequest>> pending_;
};

// Facade over the current engine's ResourceSystem. A missing path gives null, never a throw.
class Resources {
public:
    static std::filesystem::path root();
    static std::optional<std::string> LoadText(std::string_view path);
    static std::shared_ptr<Asset> Load(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    static void Register(std::string path, std::shared_ptr<Asset> asset);
    static void AddLoader(AssetLoader loader, std::string key = {});
};

}  // namespace engine
