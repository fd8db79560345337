/*
 * Builds up a timeline through a small handle, placing tweens, gaps and callbacks at times in
 * seconds from its start. Each call resolves the handle to its slot in the manager and, if that
 * fails, changes nothing and returns the handle, so a chain still runs. The slot's duration is the
 * present end, where appended items go, while lastStart holds the time that Join reuses.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Not a constant expression, so callers wrap it in fmt::runtime; the placeholder takes the
// method's name.
const char* kStartedMessage =
    "Sequence::{}: the sequence has already started; build it in the frame it is made";
}

Sequence& Sequence::Append(Tween tween) {
    TweenManager* m = Manager();
    if (auto* s = m ? m->Resolve(*this) : nullptr)
        m->AddToSequence(index_, static_cast<double>(s->duration), tween, "Append");
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenManager* m = Manager();
    if (auto* s = m ? m->Resolve(*this) : nullptr) {
        m->AddToSequence(index_, m->sequences_[s->sequence].lastStart, tween, "Join");
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    TweenManager* m = Manager();
    if (m && m->Resolve(*this))
        m->AddToSequence(index_, static_cast<double>(std::max(0.0f, atSeconds)), tween, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    if (!s) return *this;
    if (s->started) {
        Log::Warning(fmt::format(fmt::runtime(kStartedMessage), "AppendInterval"));
        return *this;
    }
    // Taken before the duration grows: with an end of 2 and a gap of 0.5, a following Join lands
    // at 2 and an Append at 2.5.
    m->sequences_[s->sequence].lastStart = static_cast<double>(s->duration);
    s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    if (!s) return *this;
    if (s->started) {
        Log::Warning(fmt::format(fmt::runtime(kStartedMessage), "PrependInterval"));
        return *this;
    }
    double shift = static_cast<double>(std::max(0.0f, seconds));
    auto& q = m->sequences_[s->sequence];
    // With a shift of 0.5, items at 0 and 1.5 move to 0.5 and 2. lastStart has to move along, or a
    // later Join would no longer line up with its partner.
    for (auto& item : q.items) item.at += shift;
    q.lastStart += shift;
    s->duration += static_cast<float>(shift);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    if (!s) return *this;
    // InsertCallback makes the started check, so the warning carries that name.
    return InsertCallback(s->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    if (!s) return *this;
    if (s->started) {
        Log::Warning(fmt::format(fmt::runtime(kStartedMessage), "InsertCallback"));
        return *this;
    }
    double at = static_cast<double>(std::max(0.0f, atSeconds));
    auto& q = m->sequences_[s->sequence];
    q.items.push_back({at, TweenManager::kNone, 0, std::move(callback)});
    q.lastStart = at;
    // Grows only for a callback past the end: one at 3 on a duration of 2 gives 3, one at 1 leaves
    // 2.
    s->duration = std::max(s->duration, static_cast<float>(at));
    return *this;
}

}  // namespace engine
