/*
 * Keeps one process-wide table of component types, found by name or by C++ type, and uses it to
 * copy live object trees. Registration fills a type's field list, with Transform put in before
 * anything else. Template checking relies on the parse context here, which tracks the JSON path
 * and keeps the first fault. A copy runs in passes: list the original tree, create the objects and
 * components, then copy the fields once the map from originals to copies is complete.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The vector owns the entries and both maps point at them. Each entry has its own allocation, so
// its address holds while the vector grows.
struct RegistryState {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

// Transform is always known: every object has one, and templates set its fields.
void EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    // Set before registering, because RegisterTransform goes through Add, which calls this
    // function again; otherwise it would recurse without end.
    done = true;
    ComponentRegistry::RegisterTransform<Transform>("Transform")
        .Field("position", &Transform::localPosition, &Transform::SetLocalPosition)
        .Field("rotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Field("scale", &Transform::localScale, &Transform::SetLocalScale);
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // The returned text is allocated with malloc and belongs to the caller, hence the free below,
    // which accepts null too. If demangling fails, the raw name is used.
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : mangled;
    std::free(text);
    return out;
}

std::string PathInTree(const GameObject& go) {
    std::string path = go.name;
    for (const GameObject* p = go.parentObject(); p; p = p->parentObject()) path = p->name + "/" + path;
    return path;
}

}  // namespace

bool FieldParseContext::Fail(std::string_view message) {
    if (error_.empty()) {
        // An empty path means the template's top value, shown as "/".
        error_ = path_.empty() ? "/" : path_;
        error_ += ": ";
        // Messages quote names and paths from the file; a long one must not flood the log.
        error_ += CutText(message, 4 * kQuotedBytes);
    }
    return false;
}

bool FieldParseContext::FailAt(std::string_view pathAndMessage) {
    if (error_.empty()) error_ = CutText(pathAndMessage, 6 * kQuotedBytes);
    return false;
}

namespace detail {

// Runs before the field's own reader, so the value's kind is not yet checked. Arrays are walked
// element by element with the index added to the path: with min 0, not exclusive, [1, -2] fails at
// ".../1" with "must be 0 or more, not -2".
bool CheckLimit(const TemplateValue& v, double min, bool exclusive, FieldParseContext& ctx) {
    if (v.kind == TemplateValue::Kind::Array) {
        for (size_t i = 0; i < v.items.size(); ++i) {
            FieldParseContext::Scope scope(ctx, std::to_string(i));
            if (!CheckLimit(v.items[i], min, exclusive, ctx)) return false;
        }
        return true;
    }
    if (v.kind != TemplateValue::Kind::Number) return true;  // the field's own reader names the kind
    if (exclusive ? v.number > min : v.number >= min) return true;
    // Streams print 0 as "0", where std::to_string would give "0.000000".
    std::ostringstream limit;
    limit << min;
    std::ostringstream number;
    number << v.number;
    return ctx.Fail("must be " + std::string(exclusive ? "above " : "") + limit.str() +
                    (exclusive ? "" : " or more") + ", not " + number.str());
}

}  // namespace detail

FieldParseContext::Scope::Scope(FieldParseContext& context, std::string_view segment)
    : context_(context), previousSize_(context.path_.size()) {
    context_.path_ += '/';
    context_.path_ += CutText(segment, kQuotedBytes);
}

// Cuts the path back to its length before this scope, so scopes must end in the reverse order of
// their creation.
FieldParseContext::Scope::~Scope() { context_.path_.resize(previousSize_); }

// Looks at the type's own fields, then its base's. The pointer leads into the field vector, so it
// does not outlive a later registration that adds to or clears that list.
const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == fieldName) return &f;
    }
    return base_ ? base_->FindField(fieldName) : nullptr;
}

void ComponentType::CopyFields(const Component& from, Component& to, const CopyContext& ctx) const {
    // Base fields go first, so a transform subclass's setters run on a copy that already has its
    // position, rotation and scale.
    if (base_) base_->CopyFields(from, to, ctx);
    for (const FieldInfo& f : fields_) f.copy(from, to, ctx);
    // Comes after the fields, so whatever SetEnabled sets off finds their values in place.
    if (!isTransform() && to.enabled() != from.enabled()) to.SetEnabled(from.enabled());
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type) {
    // Ensures Transform is present before any other type, so RegisterTransform can find it as the
    // base of a subclass.
    EnsureBuiltins();
    RegistryState& state = State();
    auto byName = state.byName.find(name);
    auto byType = state.byType.find(type);
    if (byName != state.byName.end()) {
        assert(byName->second->type_ == type && "component name already registered for another type");
        // Registered again (once per engine, or by a test): start the field list afresh.
        byName->second->fields_.clear();
        // The same entry is reused, so ComponentType pointers obtained earlier stay valid.
        return *byName->second;
    }
    assert(byType == state.byType.end() && "component type already registered under another name");
    (void)byType;
    auto entry = std::make_unique<ComponentType>();
    // Copied rather than moved, as name is still needed for the map key below.
    entry->name_ = name;
    entry->type_ = type;
    ComponentType& ref = *entry;
    state.types.push_back(std::move(entry));
    state.byName.emplace(std::move(name), &ref);
    state.byType.emplace(type, &ref);
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    EnsureBuiltins();
    auto& byName = State().byName;
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    EnsureBuiltins();
    auto& byType = State().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::TypeName(std::type_index type) {
    if (const ComponentType* t = Find(type)) return t->name();
    return Demangle(type.name());
}

GameObject& InstantiateCopy(const GameObject& original, Transform* parent) {
    // Walk the original before creating anything: the copy may be placed inside it.
    struct Source {
        const GameObject* object;
        // Index into sources, or -1 for the root of the copy.
        int parent;
    };
    std::vector<Source> sources;
    std::vector<std::pair<const GameObject*, int>> stack{{&original, -1}};
    while (!stack.empty()) {
        auto [go, parentIndex] = stack.back();
        stack.pop_back();
        int index = static_cast<int>(sources.size());
        sources.push_back({go, parentIndex});
        const auto& children = go->transform().children();
        // Pushed in reverse so that the first child is popped first. This gives preorder: a root
        // with children A and B, where A has child C, is listed as root (-1), A (0), C (1), B (0).
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const GameObject& child = (*it)->gameObject();
            // Skipping a child that is being destroyed leaves out everything below it as well.
            if (!child.IsDestroying()) stack.emplace_back(&child, index);
        }
    }

    const ComponentType* plainTransform = ComponentRegistry::Find<Transform>();
    struct Pending {
        const ComponentType* type;
        const Component* from;
        Component* to;
    };
    std::vector<Pending> pending;
    CopyContext ctx;
    std::vector<GameObject*> copies;
    copies.reserve(sources.size());

    Engine& engine = Engine::Current();
    // Holds back the Awakes until EndBuild, so none of them sees a half-built copy or fields not
    // yet filled in.
    engine.BeginBuild();
    for (const Source& source : sources) {
        const GameObject& from = *source.object;
        const Transform& fromTransform = from.transform();
        // Taken through a reference to a polymorphic object, typeid gives the actual type, such as
        // a Transform subclass.
        const ComponentType* transformType = ComponentRegistry::Find(typeid(fromTransform));
        if (!transformType || !transformType->isTransform()) {
            Log::Warning("InstantiateCopy: '" + PathInTree(from) + "' has a transform of unregistered type " +
                         Demangle(typeid(fromTransform).name()) + "; the copy gets a plain Transform");
            // Also the type queued for the field copy, so only the fields every Transform has are
            // carried over.
            transformType = plainTransform;
        }
        // Each source adds one copy, so indexes match in both lists, and preorder means the
        // parent's copy already exists.
        Transform* copyParent = source.parent < 0 ? parent : &copies[static_cast<size_t>(source.parent)]->transform();
        GameObject& to = transformType->CreateObject(from.name, copyParent);
        copies.push_back(&to);
        to.tag = from.tag;
        to.SetLayer(from.layer());
        // Copies the object's own flag, not its state in the hierarchy: a child that is off only
        // through its parent stays on itself.
        if (!from.activeSelf()) to.SetActive(false);
        ctx.objects.emplace(&from, &to);
        ctx.components.emplace(&fromTransform, &to.transform());
        pending.push_back({transformType, &fromTransform, &to.transform()});

        for (const auto& owned : from.components()) {
            const Component& component = *owned;
            if (&component == &fromTransform || component.IsDestroying()) continue;
            const ComponentType* type = ComponentRegistry::Find(typeid(component));
            if (!type || type->isTransform()) {
                Log::Warning("InstantiateCopy: '" + PathInTree(from) + "' has a component of unregistered type " +
                             Demangle(typeid(component).name()) +
                             "; it is not copied (register it with ComponentRegistry)");
                continue;
            }
            Component& copy = type->AddTo(to);
            ctx.components.emplace(&component, &copy);
            pending.push_back({type, &component, &copy});
        }
    }
    // Fields last, so that references can point anywhere in the copy.
    for (const Pending& p : pending) p.type->CopyFields(*p.from, *p.to, ctx);
    GameObject& root = *copies.front();
    // The field copy gave the root the original's local pose, which would now count as world
    // space. An original at local x = 1 under an unrotated, unscaled parent at x = 10 belongs at
    // 11, not 1. Scale keeps its local value.
    if (!parent && original.transform().parent()) {
        root.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    }
    engine.EndBuild();
    return root;
}

}  // namespace engine
