#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A handle to a timeline of tweens, intervals and callbacks (Tweens::Sequence()).
//
// Build it in the frame it is made; once it has started it can no longer be changed. A tween
// placed in a sequence is driven by the sequence only: it no longer plays on its own, the
// sequence's time base and pause apply, and its controls other than Kill do nothing (control the
// sequence). Each tween reads its start value when the sequence's playhead first reaches it.
// Callbacks fire when the playhead reaches their time; one at time 0 fires on the sequence's
// first update. A sequence's own ease (Linear by default) warps its whole timeline.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the present end of the sequence.
    Sequence& Append(Tween tween);
    // At the same time as the item appended or inserted last.
    Sequence& Join(Tween tween);
    // At `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The options of Tween, returning the sequence for chaining.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetRealTime(bool realTime = true) { return Self(Tween::SetRealTime(realTime)); }
    Sequence& SetTarget(const void* target) { return Self(Tween::SetTarget(target)); }
    Sequence& SetLink(GameObject& obj) { return Self(Tween::SetLink(obj)); }
    template <class TComponent>
    Sequence& SetOwner(TComponent& component) {
        return Self(Tween::SetOwner(component));
    }
    Sequence& SetId(int id) { return Self(Tween::SetId(id)); }
    Sequence& SetAutoKill(bool autoKill) { return Self(Tween::SetAutoKill(autoKill)); }
    Sequence& OnStart(std::function<void()> callback) { return Self(Tween::OnStart(std::move(callback))); }
    Sequence& OnUpdate(std::function<void()> callback) { return Self(Tween::OnUpdate(std::move(callback))); }
    Sequence& OnStepComplete(std::function<void()> callback) {
        return Self(Tween::OnStepComplete(std::move(callback)));
    }
    Sequence& OnComplete(std::function<void()> callback) {
        return Self(Tween::OnComplete(std::move(callback)));
    }
    Sequence& OnKill(std::function<void()> callback) { return Self(Tween::OnKill(std::move(callback))); }

private:
    friend class TweenManager;
    Sequence(uint32_t manager, uint32_t index, uint32_t generation) : Tween(manager, index, generation) {}
    Sequence& Self(Tween&) { return *this; }
};

}  // namespace engine
