/*
 * Turns JSON text into a checked object template and instantiates it as often as needed. Parse
 * reads the document with ParseJson and hands it to TemplateParser, which fills a flat preorder
 * list of nodes and then parses their fields into ParsedField objects. Build walks that list
 * twice, first creating objects and components, then applying the fields. The list index ties
 * everything together: nodes_, pending_ and the build context's objects use the same number for
 * the same object. LoadFile adds file reading and cycle detection, and Templates and the
 * registered asset kind both load through it.
 */
#include "engine/core/JsonPrefab.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace engine {

namespace fs = std::filesystem;

// Parent and children are indices into the prefab's node list; -1 marks the root. Types and fields
// are already resolved, so Build needs no lookup by name and has no error path.
struct JsonPrefab::Node {
    struct ComponentEntry {
        const ComponentType* type = nullptr;
        bool enabled = true;
        std::vector<std::unique_ptr<ParsedField>> fields;
    };
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    int parent = -1;
    std::vector<int> children;
    const ComponentType* transformType = nullptr;
    std::vector<std::unique_ptr<ParsedField>> transformFields;
    std::vector<ComponentEntry> components;
};

namespace {

// A name from the file, as an error line quotes it.
std::string Quoted(std::string_view text) { return "\"" + CutText(text, kQuotedBytes) + "\""; }

// Recursive, but only as deep as ParseJson lets a document be.
TemplateValue ToValue(const Json& j) {
    TemplateValue v;
    // Points into the document being parsed, so it is valid only while that document lives.
    v.source = &j;
    switch (j.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded: v.kind = TemplateValue::Kind::Null; break;
        case Json::value_t::boolean:
            v.kind = TemplateValue::Kind::Bool;
            v.boolean = j.get<bool>();
            break;
        case Json::value_t::number_integer:
            v.kind = TemplateValue::Kind::Number;
            // The double holds whole numbers exactly up to 2^53; integral records that the file
            // wrote 3 and not 3.0, which lands in the float case below.
            v.number = static_cast<double>(j.get<int64_t>());
            v.integral = true;
            break;
        case Json::value_t::number_unsigned:
            v.kind = TemplateValue::Kind::Number;
            v.number = static_cast<double>(j.get<uint64_t>());
            v.integral = true;
            break;
        case Json::value_t::number_float:
            v.kind = TemplateValue::Kind::Number;
            v.number = j.get<double>();
            break;
        case Json::value_t::string:
            v.kind = TemplateValue::Kind::String;
            v.text = j.get<std::string>();
            break;
        case Json::value_t::array:
            v.kind = TemplateValue::Kind::Array;
            v.items.reserve(j.size());
            for (const Json& item : j) v.items.push_back(ToValue(item));
            break;
        case Json::value_t::object:
        // Members are not copied: an object's value carries only its kind, and its content is
        // reachable through source.
        case Json::value_t::binary: v.kind = TemplateValue::Kind::Object; break;
    }
    return v;
}

// Reads a template in two passes: first the tree (objects, layers, component types), then every
// field, so that references may point at objects that come later in the file.
class TemplateParser final : public FieldParseContext {
public:
    explicit TemplateParser(std::vector<std::unique_ptr<JsonPrefab::Node>>& nodes) : nodes_(nodes) {}

    // The short circuit keeps the field pass off an incomplete tree.
    bool Run(const Json& root, const std::string& rootName) {
        return ParseObject(root, -1, "", rootName) && ParseAllFields();
    }

    // Resolves a reference path from the root to a node index, or -1. "." is the root itself. Each
    // segment takes the first child of that name, so later siblings with the same name cannot be
    // reached. "Body/Gun" reads [0,4) and then [5,8), after which start is 9 and the loop ends.
    int FindObject(std::string_view path) const override {
        if (path == ".") return 0;
        int current = 0;
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string_view::npos) end = path.size();
            std::string_view segment = path.substr(start, end - start);
            // Catches an empty path, a leading or doubled slash, and a trailing one: for "Body/"
            // start becomes 5, equal to the size, and the segment is empty.
            if (segment.empty()) return -1;
            int found = -1;
            for (int child : nodes_[static_cast<size_t>(current)]->children) {
                if (nodes_[static_cast<size_t>(child)]->name == segment) {
                    found = child;
                    break;
                }
            }
            if (found < 0) return -1;
            current = found;
            start = end + 1;
        }
        return current;
    }

    // Needs a valid index, such as one from FindObject that is not -1. The answer relies on the
    // component types the tree pass has collected for every object.
    bool ObjectHas(int node, bool (*isA)(const ComponentType&)) const override {
        const JsonPrefab::Node& n = *nodes_[static_cast<size_t>(node)];
        if (isA(*n.transformType)) return true;
        return std::any_of(n.components.begin(), n.components.end(),
                           [isA](const JsonPrefab::Node::ComponentEntry& c) { return isA(*c.type); });
    }

private:
    // What the field pass needs of each object, kept from the tree pass.
    struct Pending {
        std::string path;  // JSON path of the object ("" for the root)
        const Json* transform = nullptr;
        const char* transformKey = "transform";  // or "rectTransform", for the error path
        std::vector<const Json*> components;
    };

    // Opens a scope for a path of one or more segments ("children/0"); none for "".
    std::unique_ptr<Scope> Enter(const std::string& segments) {
        return segments.empty() ? nullptr : std::make_unique<Scope>(*this, segments);
    }

    // `segment` is the object's place under the current path ("3" inside "children").
    bool ParseObject(const Json& j, int parentIndex, const std::string& segment, const std::string& defaultName) {
        // Held for the whole call so that errors and path() below include this object's place.
        auto scope = Enter(segment);
        if (!j.is_object()) return Fail("expected an object");

        auto node = std::make_unique<JsonPrefab::Node>();
        // Taken before children are read, which gives preorder numbers: root 0, its first child 1,
        // that child's child 2, the root's second child 3. A parent's index is therefore always
        // lower than its children's.
        int index = static_cast<int>(nodes_.size());
        node->name = defaultName;
        node->parent = parentIndex;
        node->transformType = ComponentRegistry::Find<Transform>();
        // The node lives on the heap, so this reference survives the growth of nodes_ during the
        // recursion below. Entries of pending_ are stored by value and move when it grows, hence
        // the lookups by index.
        JsonPrefab::Node& n = *node;
        nodes_.push_back(std::move(node));
        if (parentIndex >= 0) nodes_[static_cast<size_t>(parentIndex)]->children.push_back(index);
        pending_.push_back({path(), nullptr, "transform", {}});

        static constexpr std::string_view kKeys[] = {"name",          "layer",      "active",  "tag", "transform",
                                                     "rectTransform", "components", "children"};
        for (const auto& [key, value] : j.items()) {
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
                Scope keyScope(*this, key);
                return Fail(
                    "unknown key; expected name, layer, active, tag, transform, rectTransform, components or "
                    "children");
            }
        }
        if (auto it = j.find("name"); it != j.end()) {
            Scope keyScope(*this, "name");
            if (!it->is_string()) return Fail("expected a text");
            n.name = it->get<std::string>();
        }
        if (auto it = j.find("tag"); it != j.end()) {
            Scope keyScope(*this, "tag");
            if (!it->is_string()) return Fail("expected a text");
            n.tag = it->get<std::string>();
        }
        if (auto it = j.find("active"); it != j.end()) {
            Scope keyScope(*this, "active");
            if (!it->is_boolean()) return Fail("expected true or false");
            n.active = it->get<bool>();
        }
        if (auto it = j.find("layer"); it != j.end() && !ParseLayer(*it, n.layer)) return false;
        if (auto it = j.find("transform"); it != j.end() && !ParseTransformType(*it, n, index)) return false;
        if (auto it = j.find("rectTransform"); it != j.end()) {
            Scope keyScope(*this, "rectTransform");
            // A "transform" was already parsed above, so only this check keeps the second key from
            // replacing its entry.
            if (j.contains("transform")) return Fail("an object has one transform: set \"transform\" or this, not both");
            if (!ParseRectTransform(*it, n, index)) return false;
        }
        if (auto it = j.find("components"); it != j.end() && !ParseComponentTypes(*it, n, index)) return false;
        if (auto it = j.find("children"); it != j.end()) {
            Scope keyScope(*this, "children");
            if (!it->is_array()) return Fail("expected an array of objects");
            for (size_t i = 0; i < it->size(); ++i) {
                if (!ParseObject((*it)[i], index, std::to_string(i), "GameObject")) return false;
            }
        }
        return true;
    }

    // Leaves layer untouched on failure. A name goes through LayerMask; a number must be a whole
    // one from 0 to kLayerCount - 1, and 3.0 is refused because it is stored as a float.
    bool ParseLayer(const Json& value, int& layer) {
        Scope keyScope(*this, "layer");
        if (value.is_string()) {
            std::string name = value.get<std::string>();
            int found = LayerMask::NameToLayer(name);
            if (found < 0) return Fail("unknown layer " + Quoted(name));
            layer = found;
            return true;
        }
        if (value.is_number_integer()) {
            int64_t number = value.get<int64_t>();
            if (number < 0 || number >= kLayerCount) {
                return Fail("layer " + std::to_string(number) + " is out of range 0..31");
            }
            layer = static_cast<int>(number);
            return true;
        }
        return Fail("expected a layer name or a number 0..31");
    }

    // Settles only the type and remembers the JSON; the fields wait for the second pass. Without
    // "type" the plain Transform chosen in ParseObject stays.
    bool ParseTransformType(const Json& value, JsonPrefab::Node& n, int index) {
        Scope keyScope(*this, "transform");
        if (!value.is_object()) return Fail("expected an object");
        if (auto it = value.find("type"); it != value.end()) {
            Scope typeScope(*this, "type");
            if (!it->is_string()) return Fail("expected the name of a transform type");
            const ComponentType* type = ComponentRegistry::Find(it->get<std::string>());
            if (!type || !type->isTransform()) {
                return Fail("unknown transform type " + Quoted(it->get<std::string>()));
            }
            n.transformType = type;
        }
        pending_[static_cast<size_t>(index)].transform = &value;
        return true;
    }

    // UI objects: the same fields as a "transform" of type RectTransform, without naming the type.
    bool ParseRectTransform(const Json& value, JsonPrefab::Node& n, int index) {
        if (!value.is_object()) return Fail("expected an object");
        if (value.contains("type")) {
            Scope typeScope(*this, "type");
            return Fail("a rectTransform is always a RectTransform: leave \"type\" out");
        }
        const ComponentType* type = ComponentRegistry::Find("RectTransform");
        if (!type || !type->isTransform()) return Fail("RectTransform is not registered (RegisterUiComponents)");
        n.transformType = type;
        pending_[static_cast<size_t>(index)].transform = &value;
        pending_[static_cast<size_t>(index)].transformKey = "rectTransform";
        return true;
    }

    // Adds each component to the node and its JSON to pending_ together, so position c means the
    // same component in both lists when ParseAllFields pairs them.
    bool ParseComponentTypes(const Json& value, JsonPrefab::Node& n, int index) {
        Scope keyScope(*this, "components");
        if (!value.is_array()) return Fail("expected an array of objects");
        for (size_t i = 0; i < value.size(); ++i) {
            Scope itemScope(*this, std::to_string(i));
            const Json& c = value[i];
            if (!c.is_object()) return Fail("expected an object");
            auto typeIt = c.find("type");
            if (typeIt == c.end()) return Fail("missing \"type\"");
            Scope typeScope(*this, "type");
            if (!typeIt->is_string()) return Fail("expected the name of a component type");
            const std::string typeName = typeIt->get<std::string>();
            const ComponentType* type = ComponentRegistry::Find(typeName);
            if (!type) return Fail("unknown component type " + Quoted(typeName));
            // Every object already has its one transform, and AttachComponent would refuse
            // another.
            if (type->isTransform()) return Fail(typeName + " is a transform type: set it under \"transform\"");
            JsonPrefab::Node::ComponentEntry entry;
            entry.type = type;
            n.components.push_back(std::move(entry));
            pending_[static_cast<size_t>(index)].components.push_back(&c);
        }
        return true;
    }

    // Parses the fields of one transform or component into out, in the order Build will apply
    // them. The enabled pointer is null for transforms, so there the key "enabled" is looked up as
    // an ordinary field.
    bool ParseFields(const Json& object, const ComponentType& type, std::vector<std::unique_ptr<ParsedField>>& out,
                     bool* enabled) {
        // A component's fields apply in the order its type declares them, as a copy does: a value
        // written before its bounds ("value" before "maxValue") would otherwise be clamped to the
        // defaults. Transform fields keep the file's order (a position and an anchored position
        // write the same place).
        std::vector<std::pair<size_t, std::unique_ptr<ParsedField>>> ranked;
        // Ranks are pointer distances from here, which needs FindField to return an element of
        // this same array.
        const FieldInfo* declared = type.fields().data();
        for (const auto& [key, value] : object.items()) {
            if (key == "type") continue;
            Scope keyScope(*this, key);
            if (enabled && key == "enabled") {
                if (!value.is_boolean()) return Fail("expected true or false");
                *enabled = value.get<bool>();
                continue;
            }
            const FieldInfo* field = type.FindField(key);
            if (!field) return Fail("unknown field of " + type.name());
            std::unique_ptr<ParsedField> parsed = field->parse(ToValue(value), *this);
            if (!parsed) {
                if (!failed()) Fail("bad value");
                return false;
            }
            // A component type's fields are all its own (only transforms inherit some).
            const size_t rank = type.isTransform() ? ranked.size() : static_cast<size_t>(field - declared);
            // With declared order minValue, maxValue, value and a file listing value, maxValue,
            // the ranks are 2 and 1, so maxValue is applied first. Transform ranks count up 0, 1,
            // 2 and the sort changes nothing.
            ranked.emplace_back(rank, std::move(parsed));
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [rank, parsed] : ranked) out.push_back(std::move(parsed));
        return true;
    }

    // Runs once every node exists, so FindObject and ObjectHas can answer for objects anywhere in
    // the file.
    bool ParseAllFields() {
        for (size_t i = 0; i < nodes_.size(); ++i) {
            JsonPrefab::Node& n = *nodes_[i];
            const Pending& p = pending_[i];
            // The stored path starts with a slash that Enter must not get: "/children/0" becomes
            // "children/0".
            auto scope = Enter(p.path.empty() ? p.path : p.path.substr(1));
            if (p.transform) {
                Scope keyScope(*this, p.transformKey);
                if (!ParseFields(*p.transform, *n.transformType, n.transformFields, nullptr)) return false;
            }
            for (size_t c = 0; c < n.components.size(); ++c) {
                Scope listScope(*this, "components/" + std::to_string(c));
                auto& entry = n.components[c];
                if (!ParseFields(*p.components[c], *entry.type, entry.fields, &entry.enabled)) return false;
            }
        }
        return true;
    }

    std::vector<std::unique_ptr<JsonPrefab::Node>>& nodes_;
    // Parallel to nodes_: ParseObject appends to both, so the vector given to the constructor must
    // be empty at the start.
    std::vector<Pending> pending_;
};

}  // namespace

JsonPrefab::JsonPrefab() = default;
JsonPrefab::~JsonPrefab() = default;

std::shared_ptr<JsonPrefab> JsonPrefab::Parse(std::string_view text, std::string_view sourceName,
                                              std::string_view rootName) {
    // Declared before the parser and kept until the end of Parse, since pending_ and
    // TemplateValue::source point into it.
    Json doc;
    std::string notJson;
    if (!ParseJson(text, sourceName, JsonLimits::Asset(), doc, notJson)) {
        Log::Error(notJson);
        return nullptr;
    }
    std::vector<std::unique_ptr<Node>> nodes;
    TemplateParser parser(nodes);
    if (!parser.Run(doc, std::string(rootName))) {
        Log::Error(std::string(sourceName) + ": " + parser.error());
        return nullptr;
    }
    std::shared_ptr<JsonPrefab> prefab(new JsonPrefab());
    prefab->nodes_ = std::move(nodes);
    return prefab;
}

std::shared_ptr<JsonPrefab> JsonPrefab::LoadFile(const fs::path& file) {
    // Templates may refer to other templates through asset fields; a cycle would never end.
    static thread_local std::vector<fs::path> loading;
    std::error_code ec;
    // The canonical form makes different spellings of one file, such as "a/../b.json" and
    // "b.json", compare equal; if it cannot be computed, the path is used as given.
    fs::path key = fs::weakly_canonical(file, ec);
    if (ec) key = file;
    if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
        Log::Error(file.string() + ": the template refers to itself through its fields");
        return nullptr;
    }
    std::string text;
    std::string error;
    if (!ReadTextFile(file, file.string(), JsonLimits::Asset().maxBytes, text, error)) {
        Log::Error(error);
        return nullptr;
    }
    // On the list only while its fields are parsed. If A refers to B and B back to A, the list is
    // A, B when A is asked for again, and that inner load returns null. Popping the entry lets the
    // same file be loaded again later.
    loading.push_back(key);
    auto prefab = Parse(text, file.string(), file.stem().string());
    loading.pop_back();
    return prefab;
}

// Leaves the template unchanged, so it can be called repeatedly. BeginBuild and EndBuild must
// enclose both passes, because the Awakes held back by the batch may only run once fields and
// references are set.
GameObject& JsonPrefab::Build(Transform* parent) const {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    TemplateBuildContext ctx;
    ctx.objects.reserve(nodes_.size());
    std::vector<std::vector<Component*>> components(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = *nodes_[i];
        // Preorder guarantees that the parent is already in ctx.objects; the root goes under the
        // caller's parent, which may be null.
        Transform* under = n.parent < 0 ? parent : &ctx.objects[static_cast<size_t>(n.parent)]->transform();
        GameObject& go = n.transformType->CreateObject(n.name, under);
        go.tag = n.tag;
        go.SetLayer(n.layer);
        if (!n.active) go.SetActive(false);
        for (const auto& entry : n.components) {
            Component& c = entry.type->AddTo(go);
            if (!entry.enabled) c.SetEnabled(false);
            // Kept because position c is how the second pass finds this component again, even when
            // an object has several of one type.
            components[i].push_back(&c);
        }
        // Appended once per node, giving ctx.objects[i] the same index as nodes_[i].
        ctx.objects.push_back(&go);
    }
    // Fields once every object exists, so references resolve into this instance.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = *nodes_[i];
        for (const auto& f : n.transformFields) f->Apply(ctx.objects[i]->transform(), ctx);
        for (size_t c = 0; c < n.components.size(); ++c) {
            for (const auto& f : n.components[c].fields) f->Apply(*components[i][c], ctx);
        }
    }
    engine.EndBuild();
    return *ctx.objects.front();
}

namespace {
// Built once on first use and shared by the file lookup and the loader registration, so both apply
// the same folder and extension.
const AssetFileKind& TemplateKind() {
    static const AssetFileKind kind{
        "prefabs", {".json"}, true, [](const fs::path& file, std::string_view) -> std::shared_ptr<Asset> {
            return JsonPrefab::LoadFile(file);
        }};
    return kind;
}
}  // namespace

fs::path FindTemplateFile(const fs::path& root, std::string_view path) {
    return FindAssetFile(root, path, TemplateKind());
}

void RegisterTemplateLoader(ResourceSystem& resources) {
    resources.AddFileKind("templates", TemplateKind());
}

// A hit in Resources wins over the file on disk. The result is null when no file is found or it is
// rejected; only a template that loaded is registered.
std::shared_ptr<Prefab> Templates::Load(std::string_view path) {
    if (auto found = Resources::Load<Prefab>(path)) return found;
    fs::path file = FindTemplateFile(Resources::root(), path);
    if (file.empty()) return nullptr;
    std::shared_ptr<JsonPrefab> prefab = JsonPrefab::LoadFile(file);
    if (!prefab) return nullptr;
    prefab->name = std::string(path);
    Resources::Register(std::string(path), prefab);
    return prefab;
}

}  // namespace engine
