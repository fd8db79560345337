#include "engine/core/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void ResourceRequest::OnCompleted(std::function<void(ResourceRequest&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

ResourceSystem::ResourceSystem() : root_(DiscoverRoot()) {}

std::filesystem::path ResourceSystem::DiscoverRoot() {
    std::error_code ec;
    if (const char* env = std::getenv("SKYSTRIKE_ASSETS"); env && *env) return std::filesystem::path(env);
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        buf[n] = '\0';
        auto candidate = std::filesystem::path(buf).parent_path() / "assets";
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
#ifdef SKYSTRIKE_SOURCE_ASSETS
    return std::filesystem::path(SKYSTRIKE_SOURCE_ASSETS);
#else
    return std::filesystem::current_path(ec) / "assets";
#endif
}

void ResourceSystem::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    cache_.clear();
}

namespace {
// Asset paths are relative and stay inside the root: no absolute paths, no "..".
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

std::optional<std::string> ResourceSystem::LoadText(std::string_view path) const {
    if (!SafeRelative(path)) return std::nullopt;
    const std::filesystem::path base = root_ / std::string(path);
    for (const char* ext : {"", ".json", ".txt"}) {
        auto file = base;
        file += ext;
        if (auto text = ReadFile(file)) return text;
    }
    return std::nullopt;
}

std::shared_ptr<Asset> ResourceSystem::Load(std::string_view path) {
    const std::string key(path);
    if (auto it = registered_.find(key); it != registered_.end()) return it->second;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (!SafeRelative(path)) return nullptr;
    std::shared_ptr<Asset> asset;
    for (auto& [loaderKey, loader] : loaders_) {
        asset = loader(root_, path);
        if (asset) break;
    }
    if (!asset) {
        if (auto text = LoadText(path)) {
            auto t = std::make_shared<TextAsset>();
            t->text = std::move(*text);
            asset = t;
        }
    }
    if (asset) {
        if (asset->name.empty()) asset->name = key;
        cache_[key] = asset;
    }
    return asset;
}

std::shared_ptr<ResourceRequest> ResourceSystem::LoadAsync(std::string_view path, int frame) {
    auto req = std::make_shared<ResourceRequest>();
    req->path_ = std::string(path);
    req->requestFrame_ = frame;
    pending_.push_back(req);
    return req;
}

void ResourceSystem::Register(std::string path, std::shared_ptr<Asset> asset) {
    if (asset && asset->name.empty()) asset->name = path;
    registered_[std::move(path)] = std::move(asset);
}

void ResourceSystem::AddLoader(AssetLoader loader, std::string key) {
    if (!loader) return;
    if (!key.empty()) {
        for (auto& [k, l] : loaders_) {
            if (k == key) {
                l = std::move(loader);
                return;
            }
        }
    }
    loaders_.emplace_back(std::move(key), std::move(loader));
}

void ResourceSystem::ClearCache() { cache_.clear(); }

void ResourceSystem::ProcessRequests(int frame) {
    if (pending_.empty()) return;
    std::vector<std::shared_ptr<ResourceRequest>> due;
    std::erase_if(pending_, [&](const std::shared_ptr<ResourceRequest>& r) {
        if (r->requestFrame_ >= frame) return false;
        due.push_back(r);
        return true;
    });
    for (auto& r : due) {
        r->asset_ = Load(r->path_);
        r->done_ = true;
        auto callbacks = std::move(r->callbacks_);
        for (auto& cb : callbacks) cb(*r);
    }
}

std::filesystem::path Resources::root() { return Engine::Current().resources().root(); }
std::optional<std::string> Resources::LoadText(std::string_view path) {
    return Engine::Current().resources().LoadText(path);
}
std::shared_ptr<Asset> Resources::Load(std::string_view path) { return Engine::Current().resources().Load(path); }
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    Engine& e = Engine::Current();
    return e.resources().LoadAsync(path, e.time().frameCount);
}
void Resources::Register(std::string path, std::shared_ptr<Asset> asset) {
    Engine::Current().resources().Register(std::move(path), std::move(asset));
}
void Resources::AddLoader(AssetLoader loader, std::string key) {
    Engine::Current().resources().AddLoader(std::move(loader), std::move(key));
}

}  // namespace engine
