#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A piece of behaviour or data on a GameObject. The object owns its components.
//
// Lifecycle, driven by the engine (see Engine.h for the frame order):
//   Awake      once, when the component first exists on an object active in the hierarchy
//              (at creation, or at the object's first activation). Inside instantiation and scene
//              building, Awakes run after the whole tree is built, in creation order.
//   OnEnable   after Awake and each time the component becomes active and enabled.
//   Start      once, before the first Update of the first frame the component is active.
//   FixedUpdate / Update / LateUpdate   while active and enabled, after Start.
//   OnDisable  when it stops being active and enabled (also before OnDestroy).
//   OnDestroy  when destroyed, if Awake ran.
// The hooks are public so that engine modules can deliver them; game code does not call them.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    // A disabled component gets no updates; Transforms are always enabled.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component's object: the first step runs inside this call.
    // The routine stops when StopRoutine is called or the object is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Called by the engine when the owning object's hierarchy changes (parent or scene).
    virtual void OnTransformParentChanged() {}

    // Transforms and other pure data components say no; they then get no lifecycle callbacks
    // beyond Awake/OnDestroy and are not walked by the update loop.
    virtual bool WantsUpdates() const { return true; }
    // Components that need OnEnable/Start/OnDisable but never override FixedUpdate, Update or
    // LateUpdate (colliders, bodies, renderers) say no here to stay off the per-frame walk.
    virtual bool UsesFrameUpdates() const { return true; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableDelivered_ = false;  // OnEnable delivered and OnDisable not yet
    int updateSlot_ = -1;           // index in the engine's update list
};

}  // namespace engine

// GameObject.h holds the definitions of the templates above.
#include "engine/core/GameObject.h"
