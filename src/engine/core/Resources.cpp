/*
 * Turns relative resource paths into assets. Load asks the registered assets, the path cache, the
 * loaders, the file kinds with their folders and extensions, and finally plain text files, and
 * caches what the later steps find. Locate does a file search of its own that follows folder
 * aliases and loads nothing. LoadAsync merely queues a request, which ProcessRequests completes
 * through Load in a later frame. The static Resources functions forward to the current engine's
 * ResourceSystem.
 */
#include "engine/core/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

// Runs the callback at once when the request is already done; otherwise it waits for
// ProcessRequests. An empty callback is ignored.
void ResourceRequest::OnCompleted(std::function<void(ResourceRequest&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

// The environment variable wins and is taken without checking that the folder exists. Next comes
// an assets folder beside the executable, if there is one, then the path set at build time or,
// without that, assets under the working directory.
std::filesystem::path ResourceSystem::DiscoverRoot() {
    std::error_code ec;
    if (const char* env = std::getenv("SKYSTRIKE_ASSETS"); env && *env) return std::filesystem::path(env);
    char buf[4096];
    // readlink writes no terminator, so one byte of the buffer is kept back for the NUL added
    // below.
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
    // Cached assets were read under the old root and would otherwise still be returned. Registered
    // assets are kept.
    ClearCache();
}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    // The strict comparison keeps a name that is nothing but the extension from matching, so
    // Candidates never ends up with an empty stem.
    return text.size() > end.size() && EqualsIgnoringCase(text.substr(text.size() - end.size()), end);
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    // Checked first because opening a directory as a stream can succeed on some systems.
    if (!IsFile(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Quoted(std::string_view path) {
    return "\"" + CutText(path, kQuotedBytes) + "\"";
}

// The files `relative` may be for a kind, in order: as given when it ends in one of the kind's
// extensions (in any case), then without that ending and with each extension as the kind spells it.
void Candidates(const std::filesystem::path& root, const std::string& relative, const AssetFileKind& kind,
                std::vector<std::filesystem::path>& out) {
    // With extensions .json and .txt, "a.txt" yields a.txt and then a.json, while "a.JSON" yields
    // a.JSON, a.json and a.txt.
    std::string stem = relative;
    for (const std::string& ext : kind.extensions) {
        if (EndsWithIgnoringCase(relative, ext)) {
            out.push_back(root / kind.folder / relative);
            stem.resize(relative.size() - ext.size());
            break;
        }
    }
    for (const std::string& ext : kind.extensions) {
        std::filesystem::path file = root / kind.folder / stem;
        // += appends to the file name, where / would start a new path component.
        file += ext;
        if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(std::move(file));
    }
}

// The kinds a path belongs to, with the path inside each kind's folder.
template <class Kinds>
std::vector<std::pair<const AssetFileKind*, std::string>> KindsFor(const Kinds& kinds,
                                                                   std::string_view path) {
    std::vector<std::pair<const AssetFileKind*, std::string>> out;
    for (const auto& [key, kind] : kinds) {
        std::string_view rest;
        // The result points into the kinds container, so it must not be used after kinds are
        // added.
        if (ResourcePathIn(path, kind.folder, &rest)) out.emplace_back(&kind, std::string(rest));
    }
    // Kinds that accept bare paths are a fallback, tried only when the path names no kind's
    // folder.
    if (!out.empty()) return out;
    for (const auto& [key, kind] : kinds) {
        if (kind.barePaths) out.emplace_back(&kind, std::string(path));
    }
    return out;
}

constexpr const char* kTextExtensions[] = {"", ".json", ".txt"};

}  // namespace

namespace {
std::shared_ptr<Asset> LoadTextAsset(const std::filesystem::path& file, std::string_view) {
    auto text = ReadFile(file);
    if (!text) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->text = std::move(*text);
    return asset;
}
}  // namespace

ResourceSystem::ResourceSystem() : root_(DiscoverRoot()) {
    AddFileKind("levels", {"levels", {".json", ".txt"}, false, LoadTextAsset});
    AddFileKind("config", {"config", {".json", ".txt"}, false, LoadTextAsset});
}

// Compares just the first segment, ignoring case: "Levels/a/b" lies in "levels" with rest "a/b",
// while "levels" and "levels/" do not. The rest is a view into path and lives no longer than its
// characters.
bool ResourcePathIn(std::string_view path, std::string_view folder, std::string_view* rest) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos || slash + 1 >= path.size()) return false;
    if (!EqualsIgnoringCase(path.substr(0, slash), folder)) return false;
    if (rest) *rest = path.substr(slash + 1);
    return true;
}

std::string CheckResourcePath(std::string_view path) {
    if (path.empty()) return "empty resource path";
    // A NUL would end the name early once it is passed on as a C string.
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return "resource path " + Quoted(path) + " refused: it holds a NUL or a backslash";
    }
    if (path.front() == '/')
        return "resource path " + Quoted(path) + " refused: it must be relative to the asset root";
    size_t start = 0;
    // With <=, a trailing slash gives one last empty segment and is refused: for "a/", start
    // reaches 2, which equals the size. For "a", start becomes 2 against a size of 1 and the loop
    // ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "..") return "resource path " + Quoted(path) + " refused: it leaves the asset root";
        if (segment.empty() || segment == ".") {
            return "resource path " + Quoted(path) + " refused: empty or \".\" segment";
        }
        start = end + 1;
    }
    return {};
}

// Returns an empty path when the path is refused, does not belong to this kind, or has no matching
// file.
std::filesystem::path FindAssetFile(const std::filesystem::path& root, std::string_view path,
                                    const AssetFileKind& kind) {
    if (!CheckResourcePath(path).empty()) return {};
    std::string_view rest;
    std::string relative(
        ResourcePathIn(path, kind.folder, &rest) ? rest : (kind.barePaths ? path : std::string_view{}));
    if (relative.empty()) return {};
    std::vector<std::filesystem::path> candidates;
    Candidates(root, relative, kind, candidates);
    for (const auto& file : candidates) {
        if (IsFile(file)) return file;
    }
    return {};
}

ResourceLocation ResourceSystem::Locate(std::string_view path) const {
    ResourceLocation out;
    if (std::string refused = CheckResourcePath(path); !refused.empty()) {
        out.error = std::move(refused);
        return out;
    }
    for (const auto& [folder, target] : aliases_) {
        std::string_view rest;
        // Aliases go before real folders: with "maps" standing for "levels", "maps/one" is located
        // as "levels/one". The recursive call checks the new path again and follows further
        // aliases, so a chain of aliases must not lead back to itself.
        if (ResourcePathIn(path, folder, &rest)) return Locate(target + "/" + std::string(rest));
    }
    std::vector<std::filesystem::path> candidates;
    // The order of candidates decides, as the first existing file wins; files of a kind come
    // before plain text files.
    for (const auto& [kind, relative] : KindsFor(kinds_, path))
        Candidates(root_, relative, *kind, candidates);
    for (const char* ext : kTextExtensions) {
        std::filesystem::path file = root_ / std::string(path);
        file += ext;
        candidates.push_back(std::move(file));
    }
    for (const auto& file : candidates) {
        if (IsFile(file)) {
            out.file = file;
            return out;
        }
    }
    // On failure the error lists each file tried, relative to the root, in search order.
    std::string looked;
    for (const auto& file : candidates) {
        if (!looked.empty()) looked += ", ";
        looked += std::filesystem::path(file).lexically_relative(root_).generic_string();
    }
    out.error =
        "no asset at " + Quoted(path) + " under " + root_.generic_string() + " (looked for " + looked + ")";
    return out;
}

// Reads the file anew on each call, bypassing both caches and the registered assets.
std::optional<std::string> ResourceSystem::LoadText(std::string_view path) const {
    ResourceLocation where = Locate(path);
    if (!where.found()) return std::nullopt;
    return ReadFile(where.file);
}

std::shared_ptr<Asset> ResourceSystem::Load(std::string_view path) {
    const std::string key(path);
    // Registered assets come before the path check and the cache, so they override files and may
    // have names that CheckResourcePath would refuse. A null registered under a path ends the
    // search with null.
    if (auto it = registered_.find(key); it != registered_.end()) return it->second;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (std::string refused = CheckResourcePath(path); !refused.empty()) {
        // An empty path gives null without a warning.
        if (!path.empty()) Log::Warning("Resources: " + refused);
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    for (auto& [loaderKey, loader] : loaders_) {
        // Loaders run in the order they were added, and the first to return an asset ends the
        // search.
        asset = loader(root_, path);
        if (asset) break;
    }
    if (!asset) {
        // The first kind that has the file reads it; a file that is refused gives no asset.
        bool foundFile = false;
        for (const auto& [kind, relative] : KindsFor(kinds_, path)) {
            std::vector<std::filesystem::path> candidates;
            Candidates(root_, relative, *kind, candidates);
            auto file = std::find_if(candidates.begin(), candidates.end(), IsFile);
            if (file == candidates.end()) continue;
            foundFile = true;
            // Keyed by the file found and not by the path asked for, so "levels/one" and
            // "Levels/one.json" share one asset when both resolve to the same file.
            const std::string fileKey = file->lexically_normal().string();
            if (auto it = fileCache_.find(fileKey); it != fileCache_.end()) {
                asset = it->second;
            } else {
                asset = kind->load(*file, path);
                // A failed load is not cached, so the next Load tries the file again. foundFile is
                // already set by then, which keeps the plain text fallback from picking up a file
                // its kind refused.
                if (asset) {
                    if (asset->name.empty()) asset->name = key;
                    fileCache_[fileKey] = asset;
                }
            }
            break;
        }
        if (!foundFile) {
            for (const char* ext : kTextExtensions) {
                std::filesystem::path file = root_ / key;
                file += ext;
                if (auto text = ReadFile(file)) {
                    auto t = std::make_shared<TextAsset>();
                    t->text = std::move(*text);
                    asset = t;
                    break;
                }
            }
        }
    }
    if (asset) {
        // Names only assets that have no name yet, so one shared between several paths keeps the
        // first.
        if (asset->name.empty()) asset->name = key;
        cache_[key] = asset;
    }
    return asset;
}

// Loads nothing yet; the frame number is stored so that ProcessRequests can hold the request back
// until a later frame.
std::shared_ptr<ResourceRequest> ResourceSystem::LoadAsync(std::string_view path, int frame) {
    auto req = std::make_shared<ResourceRequest>();
    req->path_ = std::string(path);
    req->requestFrame_ = frame;
    pending_.push_back(req);
    return req;
}

void ResourceSystem::Register(std::string path, std::shared_ptr<Asset> asset) {
    // The name is copied before path is moved into the map. Registering the same path again
    // replaces the asset.
    if (asset && asset->name.empty()) asset->name = path;
    registered_[std::move(path)] = std::move(asset);
}

void ResourceSystem::AddLoader(AssetLoader loader, std::string key) {
    if (!loader) return;
    // A loader with a known key replaces the old one in its place, which preserves the search
    // order and makes repeated registration harmless. Loaders without a key are always appended.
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

// A kind without a load function is ignored. A known key is replaced in place, and here an empty
// key counts as a key too.
void ResourceSystem::AddFileKind(std::string key, AssetFileKind kind) {
    if (!kind.load) return;
    for (auto& [k, existing] : kinds_) {
        if (k == key) {
            existing = std::move(kind);
            return;
        }
    }
    kinds_.emplace_back(std::move(key), std::move(kind));
}

void ResourceSystem::AddFolderAlias(std::string folder, std::string target) {
    for (auto& [f, t] : aliases_) {
        // Folder names are compared exactly here but without regard to case in Locate, so of
        // "Maps" and "maps" the one added first takes effect.
        if (f == folder) {
            t = std::move(target);
            return;
        }
    }
    aliases_.emplace_back(std::move(folder), std::move(target));
}

// Both caches must go together, or Load would fetch the old asset again through fileCache_. Assets
// still held elsewhere stay alive.
void ResourceSystem::ClearCache() {
    cache_.clear();
    fileCache_.clear();
}

void ResourceSystem::ProcessRequests(int frame) {
    if (pending_.empty()) return;
    std::vector<std::shared_ptr<ResourceRequest>> due;
    std::erase_if(pending_, [&](const std::shared_ptr<ResourceRequest>& r) {
        // A request made in frame 5 stays queued when frame 5 is processed and is completed from
        // frame 6 on.
        if (r->requestFrame_ >= frame) return false;
        due.push_back(r);
        return true;
    });
    // The due requests have already left pending_, so a callback may call LoadAsync without
    // disturbing this loop.
    for (auto& r : due) {
        r->asset_ = Load(r->path_);
        // Set before the callbacks run, so OnCompleted called from inside one fires at once. A
        // failed load also counts as done, with a null asset.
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
ResourceLocation Resources::Locate(std::string_view path) {
    return Engine::Current().resources().Locate(path);
}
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
