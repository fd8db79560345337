/*
 * Binds named template fields of the rigid body and the three collider types to their getters and
 * setters. RegisterCollider adds the shared fields first and hands back the builder, so each type
 * can chain its own fields after them. Constraints are flags rather than a single choice, so a
 * FieldCodec specialization turns one name or an array of names into a combined value. The same
 * name table serves the lookup and the error text.
 */
#include "engine/physics/PhysicsModule.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

using C = RigidbodyConstraints;
// Combined names stand beside the single axes, so one entry may set several bits: FreezePosition
// is 2 | 4 | 8 = 14. None adds no bits when or-ed with others.
constexpr auto kConstraintNames = MakeEnumNames(
    std::pair{C::FreezePositionX, "FreezePositionX"}, std::pair{C::FreezePositionY, "FreezePositionY"},
    std::pair{C::FreezePositionZ, "FreezePositionZ"}, std::pair{C::FreezeRotationX, "FreezeRotationX"},
    std::pair{C::FreezeRotationY, "FreezeRotationY"}, std::pair{C::FreezeRotationZ, "FreezeRotationZ"},
    std::pair{C::FreezePosition, "FreezePosition"}, std::pair{C::FreezeRotation, "FreezeRotation"},
    std::pair{C::FreezeAll, "FreezeAll"}, std::pair{C::None, "None"});

// Built from the table that Parse looks names up in, so a name added there also shows up in the
// error message.
std::string ConstraintNameList() {
    std::string out;
    for (const auto& [value, name] : kConstraintNames.entries) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace

// A list of flag names (or one name): the flags are or-ed together.
template <>
struct FieldCodec<RigidbodyConstraints> : detail::PlainCodec<RigidbodyConstraints> {
    static bool Parse(const TemplateValue& v, RigidbodyConstraints& out, FieldParseContext& ctx) {
        // Adds the bits of one name to flags. An item that is not a string leaves flag empty and
        // so fails the same way as a name with no match.
        auto one = [&](const TemplateValue& item, RigidbodyConstraints& flags) {
            auto flag =
                item.kind == TemplateValue::Kind::String ? kConstraintNames.Parse(item.text) : std::nullopt;
            if (!flag) return ctx.Fail("expected a list of " + ConstraintNameList());
            flags = flags | *flag;
            return true;
        };
        // Collected in a local so that out stays untouched if a later item fails. For example,
        // ["FreezePositionY", "FreezeRotation"] gives 4 | 112 = 116, and an empty array gives
        // None.
        RigidbodyConstraints flags = C::None;
        if (v.kind == TemplateValue::Kind::Array) {
            for (size_t i = 0; i < v.items.size(); ++i) {
                FieldParseContext::Scope scope(ctx, std::to_string(i));
                if (!one(v.items[i], flags)) return false;
            }
        } else if (!one(v, flags)) {
            return false;
        }
        out = flags;
        return true;
    }
};

namespace {

// The fields every collider has.
template <class T>
ComponentTypeBuilder<T> RegisterCollider(std::string name) {
    ComponentTypeBuilder<T> builder = ComponentRegistry::Register<T>(std::move(name));
    builder.Field("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Field("center", &Collider::center, &Collider::SetCenter);
    return builder;
}

}  // namespace

// Above and AtLeast bound the field declared just before them, so a new field must not be slipped
// between a field and its limit. The bounds agree with the Rigidbody setters: a drag of 0 is
// accepted, a mass of 0 is not.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Above(0.0)
        .Field("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Field("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Field("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .AtLeast(0.0)
        .Field("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .AtLeast(0.0)
        .Field("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    RegisterCollider<BoxCollider>("BoxCollider")
        .Field("size", &BoxCollider::size, &BoxCollider::SetSize)
        .AtLeast(0.0);
    RegisterCollider<SphereCollider>("SphereCollider")
        .Field("radius", &SphereCollider::radius, &SphereCollider::SetRadius)
        .AtLeast(0.0);
    RegisterCollider<CapsuleCollider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .AtLeast(0.0)
        .Field("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .AtLeast(0.0)
        .Field("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace engine
