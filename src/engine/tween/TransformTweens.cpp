/*
 * Makes tweens that drive a transform's position, scale or rotation by pairing a getter with a
 * setter and handing both to the tween system. Plain tweens go through Tweens::To with an end
 * value, while punches and shakes fetch the manager and call it directly. The lambdas capture a
 * handle by value and look the transform up again on each call, so they can outlive the function
 * that made them. Bind then gives the new tween its target and link. The overloads that take Euler
 * angles or a single number convert their argument and forward to the fuller version.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// The accessors hold a handle rather than the pointer, so even a tween whose link was changed
// by its caller cannot write to a destroyed transform.
using TransformHandle = Handle<Transform>;

// SetTarget and SetLink return a reference to the local parameter, so the result is copied out as
// a plain handle. The target is the transform's address, which is what a kill by target has to be
// given.
Tween Bind(Tween tween, Transform& transform) {
    return tween.SetTarget(&transform).SetLink(transform.gameObject());
}

}  // namespace

// The end value is in world space. The getter's zero vector is only a fallback for a transform
// that is gone; the setter then writes nothing, so the fallback never reaches an object.
Tween TweenPosition(Transform& transform, glm::vec3 endValue, float duration) {
    TransformHandle h(transform);
    return Bind(Tweens::To([h] { return h ? h->position() : glm::vec3(0.0f); },
                           [h](glm::vec3 v) {
                               if (Transform* t = h.Get()) t->SetPosition(v);
                           },
                           endValue, duration),
                transform);
}

Tween TweenPositionY(Transform& transform, float endY, float duration) {
    TransformHandle h(transform);
    return Bind(Tweens::To([h] { return h ? h->position().y : 0.0f; },
                           [h](float y) {
                               if (Transform* t = h.Get()) {
                                   // The whole position is read again at each write, so only y is
                                   // replaced. If other code has moved x from 3 to 5 since the
                                   // last update, writing y = 2 keeps x at 5.
                                   glm::vec3 p = t->position();
                                   p.y = y;
                                   t->SetPosition(p);
                               }
                           },
                           endY, duration),
                transform);
}

Tween TweenLocalPosition(Transform& transform, glm::vec3 endValue, float duration) {
    TransformHandle h(transform);
    return Bind(Tweens::To([h] { return h ? h->localPosition() : glm::vec3(0.0f); },
                           [h](glm::vec3 v) {
                               if (Transform* t = h.Get()) t->SetLocalPosition(v);
                           },
                           endValue, duration),
                transform);
}

// Works as TweenPositionY does but in the parent's space, so the object still follows a parent
// that moves while the tween runs.
Tween TweenLocalPositionY(Transform& transform, float endY, float duration) {
    TransformHandle h(transform);
    return Bind(Tweens::To([h] { return h ? h->localPosition().y : 0.0f; },
                           [h](float y) {
                               if (Transform* t = h.Get()) {
                                   // Read afresh here too, which leaves local x and z to whatever
                                   // else sets them.
                                   glm::vec3 p = t->localPosition();
                                   p.y = y;
                                   t->SetLocalPosition(p);
                               }
                           },
                           endY, duration),
                transform);
}

// Drives the local scale, and falls back to 1 rather than 0 because that is the neutral value for
// a scale.
Tween TweenScale(Transform& transform, glm::vec3 endValue, float duration) {
    TransformHandle h(transform);
    return Bind(Tweens::To([h] { return h ? h->localScale() : glm::vec3(1.0f); },
                           [h](glm::vec3 v) {
                               if (Transform* t = h.Get()) t->SetLocalScale(v);
                           },
                           endValue, duration),
                transform);
}

Tween TweenScale(Transform& transform, float endValue, float duration) {
    // An end value of 2 becomes (2, 2, 2). The axes still start from their own present scales, so
    // an uneven scale evens out by the end.
    return TweenScale(transform, glm::vec3(endValue), duration);
}

Tween TweenRotation(Transform& transform, glm::quat endValue, float duration) {
    TransformHandle h(transform);
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    return Bind(Tweens::To([h] { return h ? h->rotation() : glm::quat(1, 0, 0, 0); },
                           [h](glm::quat q) {
                               if (Transform* t = h.Get()) t->SetRotation(q);
                           },
                           endValue, duration),
                transform);
}

Tween TweenRotation(Transform& transform, glm::vec3 endEulerDegrees, float duration) {
    // The angles become one orientation before the tween is made, so whole turns are lost: from no
    // rotation, an end of 270 degrees about one axis is reached by turning 90 degrees the other
    // way.
    return TweenRotation(transform, math::Euler(endEulerDegrees), duration);
}

// The end value is relative to the parent, so a turning parent carries the object along during the
// tween.
Tween TweenLocalRotation(Transform& transform, glm::quat endValue, float duration) {
    TransformHandle h(transform);
    return Bind(Tweens::To([h] { return h ? h->localRotation() : glm::quat(1, 0, 0, 0); },
                           [h](glm::quat q) {
                               if (Transform* t = h.Get()) t->SetLocalRotation(q);
                           },
                           endValue, duration),
                transform);
}

Tween TweenLocalRotation(Transform& transform, glm::vec3 endEulerDegrees, float duration) {
    return TweenLocalRotation(transform, math::Euler(endEulerDegrees), duration);
}

namespace {

// Shared by PunchPosition and ShakePosition. The handle is captured by value, since the returned
// function is called long after the parameter h has gone.
TweenManager::Getter<glm::vec3> LocalPositionOf(TransformHandle h) {
    return [h] { return h ? h->localPosition() : glm::vec3(0.0f); };
}
TweenManager::Setter<glm::vec3> SetLocalPositionOf(TransformHandle h) {
    return [h](glm::vec3 v) {
        if (Transform* t = h.Get()) t->SetLocalPosition(v);
    };
}
// The rotation pair serves PunchRotation and ShakeRotation, both of which work on the local
// rotation.
TweenManager::Getter<glm::quat> LocalRotationOf(TransformHandle h) {
    return [h] { return h ? h->localRotation() : glm::quat(1, 0, 0, 0); };
}
TweenManager::Setter<glm::quat> SetLocalRotationOf(TransformHandle h) {
    return [h](glm::quat q) {
        if (Transform* t = h.Get()) t->SetLocalRotation(q);
    };
}

}  // namespace

Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    TweenManager* m = Tweens::Manager();
    // Without a manager there is nothing to own the tween, so the caller gets a dead handle on
    // which chained options do nothing.
    if (!m) return {};
    TransformHandle h(transform);
    return Bind(m->Punch(LocalPositionOf(h), SetLocalPositionOf(h), punch, duration, vibrato, elasticity),
                transform);
}

Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    TweenManager* m = Tweens::Manager();
    if (!m) return {};
    TransformHandle h(transform);
    return Bind(m->Punch([h] { return h ? h->localScale() : glm::vec3(1.0f); },
                         [h](glm::vec3 v) {
                             if (Transform* t = h.Get()) t->SetLocalScale(v);
                         },
                         punch, duration, vibrato, elasticity),
                transform);
}

// The accessors deal in quaternions while the punch is given as Euler degrees, so combining the
// two is left to the manager's Punch.
Tween PunchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, int vibrato,
                    float elasticity) {
    TweenManager* m = Tweens::Manager();
    if (!m) return {};
    TransformHandle h(transform);
    return Bind(
        m->Punch(LocalRotationOf(h), SetLocalRotationOf(h), punchDegrees, duration, vibrato, elasticity),
        transform);
}

// Duration comes before strength here, the reverse of the punches, where the vector comes first.
Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    TweenManager* m = Tweens::Manager();
    if (!m) return {};
    TransformHandle h(transform);
    return Bind(
        m->Shake(LocalPositionOf(h), SetLocalPositionOf(h), duration, strength, vibrato, randomness, fadeOut),
        transform);
}

Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    // The explicit vec3 selects the per-axis overload; passing the float on would call this
    // function again without end. A strength of 0.5 becomes (0.5, 0.5, 0.5), so z shakes as well.
    return ShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strengthDegrees, int vibrato,
                    float randomness, bool fadeOut) {
    TweenManager* m = Tweens::Manager();
    if (!m) return {};
    TransformHandle h(transform);
    return Bind(m->Shake(LocalRotationOf(h), SetLocalRotationOf(h), duration, strengthDegrees, vibrato,
                         randomness, fadeOut),
                transform);
}

}  // namespace engine
