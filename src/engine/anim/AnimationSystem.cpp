/*
 * Advances the registered animators, then the mesh players, once per OnAfterUpdate. Component and
 * system refer to each other: the component holds the system and its index in the list, the list
 * holds a bare pointer. Removal only empties a slot, and the lists are closed up before and after
 * a pass, never during it, so indices stay valid while components run.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationModule.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
float DeltaFor(AnimatorUpdateMode mode) {
    return mode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

template <class T, class Slots>
void AddTo(Slots& slots, T& item, int& slot) {
    slot = static_cast<int>(slots.items.size());
    slots.items.push_back(&item);
}

// O(1): the slot is nulled and the list compacted after the next pass.
template <class T, class Slots>
void RemoveFrom(Slots& slots, T& item, int& slot) {
    auto i = static_cast<size_t>(slot);
    // A slot of -1 turns into a huge index and fails the first test; the second makes sure the
    // slot still holds this very item.
    if (i >= slots.items.size() || slots.items[i] != &item) return;
    slots.items[i] = nullptr;
    slots.holes = true;
    slot = -1;
}

}  // namespace

// Closes the holes and renumbers what moved: [A, null, C] becomes [A, C], and C's slot goes from 2
// to 1. Without the new number, RemoveFrom would not find C and its pointer would stay in the
// list.
template <class T>
void AnimationSystem::Compact(Slots<T>& slots) {
    if (!slots.holes) return;
    std::erase(slots.items, nullptr);
    for (size_t i = 0; i < slots.items.size(); ++i) slots.items[i]->systemSlot_ = static_cast<int>(i);
    slots.holes = false;
}

// Needs a current Engine, whose resources receive the animation loader.
AnimationSystem::AnimationSystem() { RegisterAnimationAssetLoaders(Engine::Current().resources()); }

AnimationSystem::~AnimationSystem() {
    // Components that outlive the system must not call back into it.
    for (Animator* a : animators_.items) {
        if (!a) continue;
        a->system_ = nullptr;
        a->systemSlot_ = -1;
    }
    for (MeshAnimationPlayer* p : players_.items) {
        if (!p) continue;
        p->system_ = nullptr;
        p->systemSlot_ = -1;
    }
}

void AnimationSystem::Add(Animator& a) {
    // A second Add must not list the component twice, or it would advance twice per frame.
    if (a.system_ == this) return;
    a.system_ = this;
    AddTo(animators_, a, a.systemSlot_);
}

void AnimationSystem::Remove(Animator& a) {
    if (a.system_ != this) return;
    RemoveFrom(animators_, a, a.systemSlot_);
    a.system_ = nullptr;
}

void AnimationSystem::Add(MeshAnimationPlayer& p) {
    if (p.system_ == this) return;
    p.system_ = this;
    AddTo(players_, p, p.systemSlot_);
}

void AnimationSystem::Remove(MeshAnimationPlayer& p) {
    if (p.system_ != this) return;
    RemoveFrom(players_, p, p.systemSlot_);
    p.system_ = nullptr;
}

// Emptied slots stay until the next Compact, so the list's size would count too many.
size_t AnimationSystem::animatorCount() const {
    return static_cast<size_t>(std::count_if(animators_.items.begin(), animators_.items.end(), [](auto* a) { return a; }));
}

size_t AnimationSystem::playerCount() const {
    return static_cast<size_t>(std::count_if(players_.items.begin(), players_.items.end(), [](auto* p) { return p; }));
}

void AnimationSystem::OnAfterUpdate() {
    Compact(animators_);
    Compact(players_);
    // Only the entries present at the start of the pass; later additions wait for next frame.
    size_t n = animators_.items.size();
    // Goes by index because an Add during the pass may reallocate the vector. A Remove only nulls
    // its entry, hence the null test.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_.items[i];
        if (a && !a->IsDestroying()) a->Advance(DeltaFor(a->updateMode));
    }
    // Counted after the animators have run, so a player added by one of them still advances in
    // this pass.
    n = players_.items.size();
    for (size_t i = 0; i < n; ++i) {
        MeshAnimationPlayer* p = players_.items[i];
        if (p && !p->IsDestroying()) p->Advance(DeltaFor(p->updateMode));
    }
    Compact(animators_);
    Compact(players_);
}

}  // namespace engine
