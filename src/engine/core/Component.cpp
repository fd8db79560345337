/*
 * Connects a component to its object and the current engine: transform and name come from the
 * object, while enable changes and routines are handed to the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name; }

void Component::SetEnabled(bool value) {
    // Setting the same value again must not notify the engine.
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an object the flag is only stored.
    if (gameObject_) Engine::Current().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(std::move(routine), gameObject_);
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

// Routines are owned by the object, so this also stops those started by its other components.
void Component::StopAllRoutines() { Engine::Current().routines().StopAllOwnedBy(gameObject_); }

}  // namespace engine
