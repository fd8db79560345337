// The sequence half of TweenManager: building sequences and walking their timelines.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Settles the length from the children's present durations. It starts at the stored duration, so
// the result can grow but never shrink; callback items and children that died or whose slot was
// reused do not count.
void TweenManager::FinishSequenceSetup(uint32_t index) {
    Slot& s = At(index);
    // Options set on children after they were placed may have lengthened them.
    double length = static_cast<double>(s.duration);
    for (const SequenceItem& it : sequences_[s.sequence].items) {
        if (it.child == kNone) continue;
        const Slot& c = At(it.child);
        if (c.generation == it.childGeneration && c.phase == Phase::Alive) {
            length = std::max(length, it.at + TotalDuration(c));
        }
    }
    s.duration = static_cast<float>(length);
}

// Cuts the move into pieces that stay within one loop. With restarting loops and d = 2, going from
// 1.5 in loop 0 to 0.5 in loop 1 renders 1.5 to 2, jumps silently from 2 to 0, then renders 0 to
// 0.5.
void TweenManager::RenderSequence(uint32_t index, double from, double to, bool entering) {
    Slot& s = At(index);
    const double d = static_cast<double>(s.duration);
    if (d <= 0.0) {
        Segment(index, 0.0, 0.0, entering, false);
        return;
    }
    const bool yoyo = s.loopType == LoopType::Yoyo;
    // Odd yoyo loops run backwards: with d = 2, local 0.5 in loop 1 is position 1.5.
    auto position = [&](int loop, double local) { return yoyo && (loop & 1) ? d - local : local; };
    Playhead a = entering ? Playhead{} : Locate(s, from);
    Playhead b = Locate(s, to);
    const int dir = (b.loop > a.loop || (b.loop == a.loop && b.local >= a.local)) ? 1 : -1;
    int loop = a.loop;
    double local = a.local;
    // One loop at a time, so that every loop's end and start are rendered in order.
    while (true) {
        if (loop == b.loop) {
            Segment(index, position(loop, local), position(loop, b.local), entering, false);
            return;
        }
        const double exit = dir > 0 ? d : 0.0;
        Segment(index, position(loop, local), position(loop, exit), entering, false);
        if (!IsAlive(index)) return;
        // Skipping an even number of loops keeps yoyo parity.
        int between = std::abs(b.loop - loop) - 1;
        // Past the limit, at most one whole loop is left before the target: from loop 0 to 10,
        // between = 9 skips 8, leaving 9 and 10.
        if (between > kMaxLoopsPerUpdate) loop += dir * (between - between % 2);
        const int next = loop + dir;
        const double enter = dir > 0 ? 0.0 : d;
        if (!yoyo) {
            Segment(index, position(loop, exit), position(next, enter), false, true);
            if (!IsAlive(index)) return;
        }
        loop = next;
        local = enter;
        // After a restart, callbacks at the new loop's start are still due. A yoyo turn stays at
        // the same position, where entering would fire them again.
        entering = !yoyo;
    }
}

// Children need only the end position, callbacks need both ends. Going back visits the items in
// reverse, so where two children write the same value, the earlier item has the last word.
void TweenManager::Segment(uint32_t index, double from, double to, bool entering, bool jump) {
    Slot& s = At(index);
    const double d = static_cast<double>(s.duration);
    if (d > 0.0 && (s.curve || s.ease != Ease::Linear)) {
        // The clamp keeps an overshooting ease on the timeline: with d = 4, an eased 1.1 gives 4,
        // not 4.4.
        from = d * std::clamp(static_cast<double>(Eased(s, static_cast<float>(from / d))), 0.0, 1.0);
        to = d * std::clamp(static_cast<double>(Eased(s, static_cast<float>(to / d))), 0.0, 1.0);
    }
    // A restart's jump back to the start moves values only.
    const bool wasSilent = silent_;
    if (jump) silent_ = true;
    const std::vector<SequenceItem>& items = sequences_[s.sequence].items;
    const bool forward = to >= from;
    const size_t n = items.size();
    for (size_t k = 0; k < n; ++k) {
        const SequenceItem& it = items[forward ? k : n - 1 - k];
        if (it.child != kNone) {
            RenderChild(it, to - it.at);
        } else if (!silent_ && it.callback) {
            // Half-open ranges on a point nudged by kEps: a callback fires once, never twice.
            bool due =
                forward ? (from < it.at - kEps && it.at - kEps <= to) || (entering && it.at - kEps <= from)
                        : (to <= it.at + kEps && it.at + kEps < from) || (entering && it.at + kEps >= from);
            // With a callback at 1, the step 0.5 to 1 fires it and 1 to 1.5 does not. Going
            // forward, one at 0 needs `entering`.
            if (due) it.callback();
        }
        // Leaves by break, so that silent_ is still restored below.
        if (!IsAlive(index)) break;
    }
    silent_ = wasSilent;
}

void TweenManager::RenderChild(const SequenceItem& item, double childTime) {
    Slot& c = At(item.child);
    if (c.generation != item.childGeneration || c.phase != Phase::Alive) return;
    if (c.hasLink && !c.link.Get()) {
        KillSlot(item.child);
        return;
    }
    if (!c.started && childTime + kEps < static_cast<double>(c.delay)) return;  // not reached yet
    // A childTime of -1 becomes 0, so rewinding past a started child puts it back at its start.
    Goto(item.child, std::clamp(childTime, 0.0, TotalDuration(c)));
}

// The refusals come before any change, so a refused call leaves sequence and tween as they were.
void TweenManager::AddToSequence(uint32_t sequenceIndex, double at, const Tween& child, const char* what) {
    Slot& seq = At(sequenceIndex);
    if (seq.started) {
        Log::Warning(fmt::format(
            "Sequence::{}: the sequence has already started; build it in the frame it is made", what));
        return;
    }
    Slot* c = Resolve(child);
    if (!c) {
        Log::Warning(fmt::format("Sequence::{}: the tween is no longer alive; nothing was added", what));
        return;
    }
    const uint32_t ci = child.index_;
    bool cycle = ci == sequenceIndex;
    // Climbs the parents: if A holds B, adding A to B meets A on the way up.
    for (uint32_t p = seq.parent; p != kNone && !cycle; p = At(p).parent) cycle = p == ci;
    if (cycle) {
        Log::Error(fmt::format("Sequence::{}: a sequence cannot contain itself", what));
        return;
    }
    if (c->parent != kNone) {
        Log::Warning(fmt::format("Sequence::{}: the tween is already inside a sequence", what));
        return;
    }
    if (c->started || c->elapsed > 0.0) {
        Log::Warning(
            fmt::format("Sequence::{}: the tween has already started playing; add tweens to a sequence in "
                        "the frame they are made",
                        what));
        return;
    }
    if (c->loops < 0) {
        Log::Warning(fmt::format(
            "Sequence::{}: endless loops cannot play inside a sequence; the tween plays once", what));
        c->loops = 1;
    }
    c->parent = sequenceIndex;
    needsPrune_ = true;
    SequenceData& q = sequences_[seq.sequence];
    // The generation tells this child from a later one in the same slot.
    q.items.push_back({at, ci, c->generation, {}});
    q.lastStart = at;
    // A tween inside the present length leaves it alone: duration 5 with at = 1 and a total of 2
    // stays 5.
    seq.duration = static_cast<float>(std::max(static_cast<double>(seq.duration), at + TotalDuration(*c)));
}

}  // namespace engine
