#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine {

class ResourceSystem;

// An object template read from JSON (assets/prefabs/<path>.json):
//
//   { "name": "Basic", "layer": "Enemy", "active": true, "tag": "Untagged",
//     "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "AudioSource", "volume": 0.5, "loop": true } ],
//     "children": [ { "name": "Body", ... same keys ... } ] }
//
// Every key is optional; the root's name defaults to the file name, a child's to "GameObject".
// "layer" is a layer name or a number 0..31. "transform" may also name a registered transform
// type ("type": "RectTransform") and set its fields; a UI object says "rectTransform": { "anchorMin":
// [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "anchoredPosition": [0, 240], "sizeDelta":
// [600, 180] } instead (one of the two per object). Component fields are those declared in the
// ComponentRegistry (see there for the JSON form of each kind, references included); a component's
// fields are applied in the order its type declares them, whatever their order in the file.
//
// The file is checked completely when it is read: an unknown key, component type or field, a
// value of the wrong kind, a reference that names no object (or one without the referenced
// component), an unknown layer name all reject it with one Log::Error naming the file and the
// JSON path of the fault ("…/Basic.json: /children/0/components/1/speed: expected a number").
// A rejected template is never built in part: the load yields null.
class JsonPrefab final : public Prefab {
public:
    ~JsonPrefab() override;

    // `sourceName` names the text in the error line; `rootName` is the root's default name.
    static std::shared_ptr<JsonPrefab> Parse(std::string_view text, std::string_view sourceName,
                                             std::string_view rootName = "GameObject");
    // Null with one error when the file cannot be read or is rejected.
    static std::shared_ptr<JsonPrefab> LoadFile(const std::filesystem::path& file);

    // Creates the whole tree under `parent` in one build batch (Awakes run after every object,
    // component and field is in place, references already pointing into the new instance).
    GameObject& Build(Transform* parent) const override;

    // Objects in the template, the root included.
    int objectCount() const { return static_cast<int>(nodes_.size()); }

    struct Node;

private:
    JsonPrefab();
    std::vector<std::unique_ptr<Node>> nodes_;  // preorder, root first
};

// The template file for a resource path under an asset root, by the rule of every asset
// (Resources.h): "Prefabs/Levels/Level3" and "Enemies/Basic" are <root>/prefabs/<...>.json.
// Empty when none exists.
std::filesystem::path FindTemplateFile(const std::filesystem::path& root, std::string_view path);

// Adds the asset kind through which Resources::Load<Prefab>(path) finds JSON templates (cached
// like every asset). A missing file yields null without a log line; a rejected one logs its error.
void RegisterTemplateLoader(ResourceSystem& resources);

// Template loading for engines that did not register the loader: Resources first, then the JSON
// file, which is then registered with Resources so later loads share it.
class Templates {
public:
    static std::shared_ptr<Prefab> Load(std::string_view path);
};

}  // namespace engine
