#pragma once

#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

// The component registry: every component type that object templates may carry declares its
// fields once, and that one declaration serves both reading a JSON template and copying a live
// object (InstantiateCopy).
//
//   ComponentRegistry::Register<EnemyView>("EnemyView")
//       .Field("enemyType", &EnemyView::enemyType)        // enum by name: ToString/Parse pair
//       .Field("level", &EnemyView::level)
//       .Field("partsToExplodeContainer", &EnemyView::partsToExplodeContainer)  // "Body/Parts"
//       .Field("speed", &EnemyView::speed, &EnemyView::SetSpeed);              // getter, setter
//
// Registration is explicit: each module has a `RegisterXxxComponents()` function in its own .cpp
// that the app (or the engine, for engine modules) calls at start-up. Static registrar objects are
// not used because the linker drops unreferenced objects of a static library, and with them their
// registrations. Registering a name again for the same type starts its field list afresh (so the
// functions may run once per engine); the same name for another type, or one type under two
// names, is a programming error.
//
// Field kinds and their JSON form:
//   bool (true/false), int (an integral number), float and double (a number), std::string (text),
//   glm::vec2/vec3/vec4 (array of 2/3/4 numbers), glm::quat (array of 3 euler angles in degrees),
//   an enum with `ToString(E)` and `bool Parse(std::string_view, E&)` found by ADL (its name),
//   std::vector of any of these (array), Handle<GameObject> / Handle<T> (path of an object of the
//   same template relative to its root: "." for the root itself, "Body/Wheel" below it; the
//   component is the first T on that object; null for none), std::shared_ptr<A> for an Asset
//   type A (a Resources path; null for none), AnimationCurve and Gradient (their one JSON form,
//   engine/tween/CurveJson.h, included where such a field is declared).
// Every component also takes "enabled" (bool). `.AtLeast(min)` / `.Above(min)` after a numeric
// field refuse smaller numbers in templates (masses, sizes, radii).
namespace engine {

class ComponentType;

// A value as written in a template file. The JSON parser lives in JsonPrefab.cpp; field readers
// only see this.
struct TemplateValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    bool integral = false;  // a number written without fraction or exponent
    std::string text;
    std::vector<TemplateValue> items;  // the elements of an Array
    // The JSON node this value was read from, while the template is being checked (null for
    // values made by hand). Lets a codec hand the value to a shared JsonReader-based reader.
    const Json* source = nullptr;
};

// What field readers need while a template is checked: where they are (for the error line) and
// the shape of the template (for references).
class FieldParseContext {
public:
    virtual ~FieldParseContext() = default;

    // Node index of the object at `path` relative to the template root, or -1.
    virtual int FindObject(std::string_view path) const = 0;
    // Whether the object's transform or one of its components satisfies `isA`.
    virtual bool ObjectHas(int node, bool (*isA)(const ComponentType&)) const = 0;

    // Records the first fault at the current JSON path. Always returns false.
    bool Fail(std::string_view message);
    // Records a fault already written as "<json path>: <message>" (by a JsonReader that read
    // this value at path()). Always returns false.
    bool FailAt(std::string_view pathAndMessage);
    bool failed() const { return !error_.empty(); }
    // "<json path>: <message>" of the first fault.
    const std::string& error() const { return error_; }

    // JSON path of the value being read, e.g. "/children/0/components/1/speed".
    const std::string& path() const { return path_; }
    // Appends a path segment ("speed", "3") for the scope's lifetime.
    class Scope {
    public:
        Scope(FieldParseContext& context, std::string_view segment);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldParseContext& context_;
        size_t previousSize_;
    };

private:
    std::string path_;
    std::string error_;
};

// The objects of an instance being built from a template, by node index (preorder, root first).
struct TemplateBuildContext {
    std::vector<GameObject*> objects;
};

// Original → copy, for the objects and components of a tree being copied. Lookups of anything
// outside the copied tree give null: such references are kept as they are.
struct CopyContext {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    GameObject* Map(const GameObject* original) const {
        auto it = objects.find(original);
        return it == objects.end() ? nullptr : it->second;
    }
    Component* Map(const Component* original) const {
        auto it = components.find(original);
        return it == components.end() ? nullptr : it->second;
    }
};

// How one C++ field type reads from a template and copies. `Parsed` is what a checked template
// keeps until it is built; Resolve turns it into the value for an instance, Remap adjusts a value
// copied from a live object.
template <class V, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(V) == 0,
                  "no template reader for this field type: use bool, int, float, double, std::string, glm vec2/3/4, "
                  "glm::quat, an enum with ToString/Parse, std::vector of these, Handle<...> or "
                  "std::shared_ptr of an Asset type");
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e, std::string_view text) {
    { ToString(e) } -> std::convertible_to<std::string_view>;
    { Parse(text, e) } -> std::same_as<bool>;
};

namespace detail {

template <class V>
struct PlainCodec {
    using Parsed = V;
    static V Resolve(const Parsed& p, const TemplateBuildContext&) { return p; }
    static V Remap(const V& v, const CopyContext&) { return v; }
};

inline bool FitsFloat(double v) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    return v >= -kMax && v <= kMax;
}

template <class Vec>
bool ParseNumbers(const TemplateValue& v, Vec& out, FieldParseContext& ctx, const char* expected) {
    constexpr int n = Vec::length();
    if (v.kind != TemplateValue::Kind::Array || static_cast<int>(v.items.size()) != n) {
        return ctx.Fail(expected);
    }
    for (int i = 0; i < n; ++i) {
        const TemplateValue& item = v.items[static_cast<size_t>(i)];
        if (item.kind != TemplateValue::Kind::Number) {
            FieldParseContext::Scope scope(ctx, std::to_string(i));
            return ctx.Fail("expected a number");
        }
        if (!FitsFloat(item.number)) {
            FieldParseContext::Scope scope(ctx, std::to_string(i));
            return ctx.Fail("number out of 32-bit float range");
        }
        out[i] = static_cast<typename Vec::value_type>(item.number);
    }
    return true;
}

// Refuses a number (or a number inside an array) below `min`, or equal to it when `exclusive`.
bool CheckLimit(const TemplateValue& v, double min, bool exclusive, FieldParseContext& ctx);

// Outside the codecs, whose own Parse would hide the enum's from unqualified lookup.
template <NamedEnum E>
bool ParseEnumName(std::string_view text, E& out) {
    return Parse(text, out);
}

// Names of an enum's values among the first few integers, for error messages.
template <NamedEnum E>
std::string NamesOf() {
    std::string out;
    for (int i = 0; i < 64; ++i) {
        E value = static_cast<E>(i);
        std::string_view name = ToString(value);
        E back{};
        if (name.empty() || !Parse(name, back) || back != value) continue;
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace detail

template <>
struct FieldCodec<bool> : detail::PlainCodec<bool> {
    static bool Parse(const TemplateValue& v, bool& out, FieldParseContext& ctx) {
        if (v.kind != TemplateValue::Kind::Bool) return ctx.Fail("expected true or false");
        out = v.boolean;
        return true;
    }
};

template <>
struct FieldCodec<int> : detail::PlainCodec<int> {
    static bool Parse(const TemplateValue& v, int& out, FieldParseContext& ctx) {
        if (v.kind != TemplateValue::Kind::Number || !v.integral) return ctx.Fail("expected an integer");
        if (v.number < static_cast<double>(std::numeric_limits<int>::min()) ||
            v.number > static_cast<double>(std::numeric_limits<int>::max())) {
            return ctx.Fail("integer out of range");
        }
        out = static_cast<int>(v.number);
        return true;
    }
};

template <>
struct FieldCodec<float> : detail::PlainCodec<float> {
    static bool Parse(const TemplateValue& v, float& out, FieldParseContext& ctx) {
        if (v.kind != TemplateValue::Kind::Number) return ctx.Fail("expected a number");
        if (!detail::FitsFloat(v.number)) {
            return ctx.Fail("number out of 32-bit float range");
        }
        out = static_cast<float>(v.number);
        return true;
    }
};

template <>
struct FieldCodec<double> : detail::PlainCodec<double> {
    static bool Parse(const TemplateValue& v, double& out, FieldParseContext& ctx) {
        if (v.kind != TemplateValue::Kind::Number) return ctx.Fail("expected a number");
        out = v.number;
        return true;
    }
};

template <>
struct FieldCodec<std::string> : detail::PlainCodec<std::string> {
    static bool Parse(const TemplateValue& v, std::string& out, FieldParseContext& ctx) {
        if (v.kind != TemplateValue::Kind::String) return ctx.Fail("expected a text");
        out = v.text;
        return true;
    }
};

template <>
struct FieldCodec<glm::vec2> : detail::PlainCodec<glm::vec2> {
    static bool Parse(const TemplateValue& v, glm::vec2& out, FieldParseContext& ctx) {
        return detail::ParseNumbers(v, out, ctx, "expected an array of 2 numbers");
    }
};

template <>
struct FieldCodec<glm::vec3> : detail::PlainCodec<glm::vec3> {
    static bool Parse(const TemplateValue& v, glm::vec3& out, FieldParseContext& ctx) {
        return detail::ParseNumbers(v, out, ctx, "expected an array of 3 numbers");
    }
};

template <>
struct FieldCodec<glm::vec4> : detail::PlainCodec<glm::vec4> {
    static bool Parse(const TemplateValue& v, glm::vec4& out, FieldParseContext& ctx) {
        return detail::ParseNumbers(v, out, ctx, "expected an array of 4 numbers");
    }
};

// Rotations are authored as euler degrees and copied as quaternions.
template <>
struct FieldCodec<glm::quat> : detail::PlainCodec<glm::quat> {
    static bool Parse(const TemplateValue& v, glm::quat& out, FieldParseContext& ctx) {
        glm::vec3 euler(0.0f);
        if (!detail::ParseNumbers(v, euler, ctx, "expected an array of 3 euler angles in degrees")) return false;
        out = math::Euler(euler);
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> : detail::PlainCodec<E> {
    static bool Parse(const TemplateValue& v, E& out, FieldParseContext& ctx) {
        if (v.kind == TemplateValue::Kind::String) {
            E value{};
            if (detail::ParseEnumName(v.text, value)) {
                out = value;
                return true;
            }
        }
        return ctx.Fail("expected one of " + detail::NamesOf<E>());
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    using Element = FieldCodec<V>;
    using Parsed = std::vector<typename Element::Parsed>;
    static bool Parse(const TemplateValue& v, Parsed& out, FieldParseContext& ctx) {
        if (v.kind != TemplateValue::Kind::Array) return ctx.Fail("expected an array");
        out.clear();
        out.reserve(v.items.size());
        for (size_t i = 0; i < v.items.size(); ++i) {
            FieldParseContext::Scope scope(ctx, std::to_string(i));
            typename Element::Parsed item{};
            if (!Element::Parse(v.items[i], item, ctx)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }
    static std::vector<V> Resolve(const Parsed& p, const TemplateBuildContext& ctx) {
        std::vector<V> out;
        out.reserve(p.size());
        for (const auto& item : p) out.push_back(Element::Resolve(item, ctx));
        return out;
    }
    static std::vector<V> Remap(const std::vector<V>& v, const CopyContext& ctx) {
        std::vector<V> out;
        out.reserve(v.size());
        for (const auto& item : v) out.push_back(Element::Remap(item, ctx));
        return out;
    }
};

// Assets by Resources path, loaded (and so checked) when the template is read.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>>
    : detail::PlainCodec<std::shared_ptr<A>> {
    static bool Parse(const TemplateValue& v, std::shared_ptr<A>& out, FieldParseContext& ctx) {
        if (v.kind == TemplateValue::Kind::Null) {
            out = nullptr;
            return true;
        }
        if (v.kind != TemplateValue::Kind::String) return ctx.Fail("expected a resource path (text) or null");
        out = Resources::Load<A>(v.text);
        if (!out) return ctx.Fail("no asset of the field's kind at \"" + v.text + "\"");
        return true;
    }
};

// References to objects or components of the same template (or of the copied tree).
template <class X>
struct FieldCodec<Handle<X>> {
    struct Parsed {
        int node = -1;  // -1: none
    };
    static bool Parse(const TemplateValue& v, Parsed& out, FieldParseContext& ctx);
    static Handle<X> Resolve(const Parsed& p, const TemplateBuildContext& ctx) {
        if (p.node < 0) return {};
        GameObject* go = ctx.objects[static_cast<size_t>(p.node)];
        if constexpr (std::is_same_v<X, GameObject>) {
            return Handle<X>(go);
        } else {
            return Handle<X>(go->GetComponent<X>());
        }
    }
    static Handle<X> Remap(const Handle<X>& h, const CopyContext& ctx) {
        X* target = h.Get();
        if (!target) return {};
        if constexpr (std::is_same_v<X, GameObject>) {
            GameObject* copy = ctx.Map(target);
            return Handle<X>(copy ? copy : target);
        } else {
            Component* copy = ctx.Map(static_cast<const Component*>(target));
            return Handle<X>(copy ? dynamic_cast<X*>(copy) : target);
        }
    }
};

// A field value read from a template, waiting to be applied to an instance's component.
class ParsedField {
public:
    virtual ~ParsedField() = default;
    virtual void Apply(Component& target, const TemplateBuildContext& ctx) const = 0;
};

struct FieldInfo {
    std::string name;
    // Checks a template value; null (with the fault recorded in the context) when it is wrong.
    std::function<std::unique_ptr<ParsedField>(const TemplateValue&, FieldParseContext&)> parse;
    // Copies the field from a live component to its copy (same type), remapping references.
    std::function<void(const Component& from, Component& to, const CopyContext&)> copy;
};

// A registered component (or transform) type with its fields.
class ComponentType {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // Transform types make objects (CreateObject); the others are added to them (AddTo).
    bool isTransform() const { return static_cast<bool>(createObject_); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view fieldName) const;

    Component& AddTo(GameObject& go) const {
        assert(add_ && "AddTo on a transform type; use CreateObject");
        return add_(go);
    }
    GameObject& CreateObject(std::string objectName, Transform* parent) const {
        assert(createObject_ && "CreateObject on a component type; use AddTo");
        return createObject_(std::move(objectName), parent);
    }
    // Copies every registered field (and the enabled flag) from `from` to `to`, both of this type.
    void CopyFields(const Component& from, Component& to, const CopyContext& ctx) const;

    // Whether this type is X or derives from it, known without an instance: the registered type
    // throws a pointer to itself, and a handler for X* catches it only through a base conversion.
    template <class X>
    bool IsA() const {
        try {
            throwPointer_();
        } catch (std::remove_const_t<X>*) {
            return true;
        } catch (...) {
        }
        return false;
    }
    template <class X>
    static bool IsAOf(const ComponentType& type) {
        return type.IsA<X>();
    }

private:
    friend class ComponentRegistry;
    template <class T>
    friend class ComponentTypeBuilder;

    std::string name_;
    std::type_index type_{typeid(void)};
    std::function<Component&(GameObject&)> add_;
    std::function<GameObject&(std::string, Transform*)> createObject_;
    void (*throwPointer_)() = nullptr;
    const ComponentType* base_ = nullptr;  // Transform, for transform subclasses
    std::vector<FieldInfo> fields_;
};

// Declares the fields of one registered type.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    // A public data member (of T or a base of T).
    template <class V, class C>
        requires std::is_base_of_v<C, T>
    ComponentTypeBuilder& Field(std::string name, V C::*member) {
        static_assert(!std::is_function_v<V>, "pass a getter and a setter for properties");
        return Add<V>(
            std::move(name), [member](const T& t) -> const V& { return t.*member; },
            [member](T& t, V value) { t.*member = std::move(value); });
    }

    // A property through a getter (returning the value or a const reference) and a setter.
    template <class G, class S>
    ComponentTypeBuilder& Field(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        return Add<V>(
            std::move(name), [getter](const T& t) -> V { return std::invoke(getter, t); },
            [setter](T& t, V value) { std::invoke(setter, t, std::move(value)); });
    }

    // The last declared field's numbers (the number itself, or each number of an array) may not be
    // below `min`: a template with a smaller one is refused ("must be 0 or more, not -1").
    ComponentTypeBuilder& AtLeast(double min) { return Limit(min, false); }
    // As AtLeast, and `min` itself is refused too ("must be above 0, not 0").
    ComponentTypeBuilder& Above(double min) { return Limit(min, true); }

private:
    template <class V, class Get, class Set>
    ComponentTypeBuilder& Add(std::string name, Get get, Set set);
    ComponentTypeBuilder& Limit(double min, bool exclusive) {
        assert(!type_.fields_.empty() && "declare the field before its limit");
        FieldInfo& field = type_.fields_.back();
        field.parse = [min, exclusive, parse = std::move(field.parse)](
                          const TemplateValue& v, FieldParseContext& ctx) -> std::unique_ptr<ParsedField> {
            if (!detail::CheckLimit(v, min, exclusive, ctx)) return nullptr;
            return parse(v, ctx);
        };
        return *this;
    }

    ComponentType& type_;
};

class ComponentRegistry {
public:
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>,
                      "Register is for components; transforms use RegisterTransform");
        ComponentType& type = Add(std::move(name), typeid(T));
        type.add_ = [](GameObject& go) -> Component& { return go.AddComponent<T>(); };
        type.throwPointer_ = [] { throw static_cast<T*>(nullptr); };
        return ComponentTypeBuilder<T>(type);
    }

    // A Transform subclass (RectTransform): objects of templates and copies are created with it.
    // Its fields come on top of Transform's position, rotation and scale.
    template <class T>
    static ComponentTypeBuilder<T> RegisterTransform(std::string name) {
        static_assert(std::is_base_of_v<Transform, T>, "RegisterTransform is for Transform types");
        ComponentType& type = Add(std::move(name), typeid(T));
        type.createObject_ = [](std::string objectName, Transform* parent) -> GameObject& {
            return GameObject::Create<T>(std::move(objectName), parent);
        };
        type.throwPointer_ = [] { throw static_cast<T*>(nullptr); };
        if (!std::is_same_v<T, Transform>) type.base_ = Find(typeid(Transform));
        return ComponentTypeBuilder<T>(type);
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    template <class T>
    static const ComponentType* Find() {
        return Find(typeid(T));
    }
    // The registered name of a type, or its C++ name when it is not registered.
    static std::string TypeName(std::type_index type);

private:
    static ComponentType& Add(std::string name, std::type_index type);
};

// Deep copy of a live object: objects, transforms, names, tags, layers, active flags and the
// registered components with their fields, built in one batch (Awakes run once the whole copy
// exists). References into the copied tree are remapped to the copy; references outside it are
// kept. Components of unregistered types are not copied (a warning names them). The copy keeps
// the original's local pose under `parent`; without a parent it takes the original's world
// position and rotation. The copy's root has the original's name.
GameObject& InstantiateCopy(const GameObject& original, Transform* parent = nullptr);

// ---- template definitions ----

template <class X>
bool FieldCodec<Handle<X>>::Parse(const TemplateValue& v, Parsed& out, FieldParseContext& ctx) {
    if (v.kind == TemplateValue::Kind::Null) {
        out.node = -1;
        return true;
    }
    if (v.kind != TemplateValue::Kind::String) return ctx.Fail("expected an object path (text) or null");
    if (v.text.empty()) return ctx.Fail("empty object path: use \".\" for the template root, null for none");
    int node = ctx.FindObject(v.text);
    if (node < 0) return ctx.Fail("no object \"" + v.text + "\" in this template");
    if constexpr (!std::is_same_v<X, GameObject>) {
        static_assert(std::is_base_of_v<Component, X>, "Handle fields refer to GameObjects or components");
        if (!ctx.ObjectHas(node, &ComponentType::IsAOf<X>)) {
            return ctx.Fail("object \"" + v.text + "\" has no " + ComponentRegistry::TypeName(typeid(X)));
        }
    }
    out.node = node;
    return true;
}

template <class T>
template <class V, class Get, class Set>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Add(std::string name, Get get, Set set) {
    using Codec = FieldCodec<V>;
    struct Parsed final : ParsedField {
        typename Codec::Parsed value{};
        Set set;
        explicit Parsed(Set s) : set(std::move(s)) {}
        void Apply(Component& target, const TemplateBuildContext& ctx) const override {
            set(static_cast<T&>(target), Codec::Resolve(value, ctx));
        }
    };
    assert(!type_.FindField(name) && "field declared twice");
    FieldInfo info;
    info.name = std::move(name);
    info.parse = [set](const TemplateValue& v, FieldParseContext& ctx) -> std::unique_ptr<ParsedField> {
        auto parsed = std::make_unique<Parsed>(set);
        if (!Codec::Parse(v, parsed->value, ctx)) return nullptr;
        return parsed;
    };
    info.copy = [get, set](const Component& from, Component& to, const CopyContext& ctx) {
        set(static_cast<T&>(to), Codec::Remap(get(static_cast<const T&>(from)), ctx));
    };
    type_.fields_.push_back(std::move(info));
    return *this;
}

}  // namespace engine
