/*
 * Keeps a count of lives that refills over real time, storing the count with a UTC stamp from
 * which the next life is counted. Elapsed time is turned into whole intervals, both when the
 * stored state is read and on each tick, so time spent outside the game counts as well. Changes to
 * the count are saved before they are announced through the signal, with the time to the next life
 * or nothing when the count is full. Spending, giving back and refilling load the stored state
 * first if that has not happened yet.
 */
#include "game/Managers/StaminaService.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/Signals.h"
#include "ioc/Injector.h"

namespace game {

using TimeSpan = IStaminaService::TimeSpan;

void StaminaService::Inject(ioc::Injector& injector) { staminaChangedSignal = &injector.Get<StaminaChangedSignal>(); }

// Rounded down to the same tick that the stored text can hold, so a stamp reads back exactly as it
// was written.
engine::UtcTime StaminaService::Now() {
    return std::chrono::floor<TimeSpan>(engine::Clock::UtcNow());
}

void StaminaService::Init() {
    // Marked first: ForceRecalc below may save, and the guarded operations must not re-enter.
    inited = true;
    engine::KeyValueStore& store = engine::Engine::Current().store();
    // With no stored count the player starts with full lives. A stored count above the maximum is
    // kept as it is.
    _current = store.HasKey(KEY_CUR) ? store.GetInt(KEY_CUR, kMax) : kMax;
    const std::string stamp = store.GetString(KEY_STAMP);
    // The fallback for a missing or unreadable stamp; a readable one replaces it below.
    _lastStampUtc = Now();
    if (!stamp.empty()) {
        if (auto parsed = ParseRoundTrip(stamp)) {
            _lastStampUtc = *parsed;
        } else {
            // An unreadable stamp counts like a missing one, so the lobby keeps working.
            engine::Log::Warning(fmt::format(
                "StaminaService: \"{}\" holds \"{}\", not a round-trip UTC time; counting the next life from now",
                KEY_STAMP, stamp));
        }
    }
    ForceRecalc();
}

// Adds the lives earned since the stamp and announces the result, even if nothing changed. At or
// above the maximum the stamp is ignored, and a stamp in the future earns nothing.
void StaminaService::ForceRecalc() {
    const engine::UtcTime now = Now();
    const TimeSpan elapsed = std::chrono::duration_cast<TimeSpan>(now - _lastStampUtc);
    std::optional<TimeSpan> toNext;
    if (_current < kMax) {
        if (elapsed > TimeSpan::zero()) {
            const long long n = elapsed.count() / kRegenInterval.count();
            if (n > 0) {
                // The sum and the cap are computed in long long, so a very long absence cannot
                // overflow int before the limit is applied.
                _current = static_cast<int>(std::min<long long>(_current + n, kMax));
                // The unused remainder is carried over. If the interval were 10 minutes and 25 had
                // passed, two lives are added and the stamp moves to 5 minutes ago, leaving 5
                // minutes to the next life instead of a fresh 10.
                _lastStampUtc = now - TimeSpan(elapsed.count() % kRegenInterval.count());
                Save();
            }
        }
        // Not clamped: with a stamp in the future it exceeds the interval.
        if (_current < kMax) toNext = kRegenInterval - std::chrono::duration_cast<TimeSpan>(now - _lastStampUtc);
    }
    Announce(toNext);
}

void StaminaService::Tick() {
    // The stamp is left to age while the count is full. That costs nothing, because ConsumeHeart
    // renews it when the count drops below the maximum.
    if (_current >= kMax) {
        Announce(std::nullopt);
        return;
    }
    const engine::UtcTime now = Now();
    const TimeSpan elapsed = std::chrono::duration_cast<TimeSpan>(now - _lastStampUtc);
    // Works like ForceRecalc, remainder included, but writes to the store only when at least one
    // interval has passed; other ticks just announce the countdown.
    if (elapsed >= kRegenInterval) {
        const long long n = elapsed.count() / kRegenInterval.count();
        _current = static_cast<int>(std::min<long long>(_current + n, kMax));
        _lastStampUtc = now - TimeSpan(elapsed.count() % kRegenInterval.count());
        Save();
        std::optional<TimeSpan> toNext;
        if (_current < kMax) toNext = kRegenInterval - std::chrono::duration_cast<TimeSpan>(now - _lastStampUtc);
        Announce(toNext);
        return;
    }
    Announce(std::max(kRegenInterval - elapsed, TimeSpan::zero()));
}

void StaminaService::ConsumeHeart() {
    EnsureInited();
    // With no life left this returns without saving or signalling, so a caller learns nothing from
    // the call itself.
    if (_current < 1) return;
    const int old = _current;
    _current = old - 1;
    // The countdown restarts on every play; only a count above the maximum keeps its stamp.
    if (old <= kMax) _lastStampUtc = Now();
    Save();
    // A count that was above the maximum can still be full after the loss, and then no countdown
    // is announced.
    Announce(_current < kMax ? std::optional<TimeSpan>(kRegenInterval) : std::nullopt);
}

void StaminaService::GiveBackToPlayer() {
    EnsureInited();
    // Not capped: a life returned at full count goes above the maximum, and regeneration stays off
    // until the count falls below it again.
    ++_current;
    Save();
    Announce(_current < kMax ? std::optional<TimeSpan>(kRegenInterval) : std::nullopt);
}

void StaminaService::RestoreFull() {
    EnsureInited();
    _current = kMax;
    Save();
    Announce(std::nullopt);
}

void StaminaService::Save() {
    engine::KeyValueStore& store = engine::Engine::Current().store();
    // The count and the stamp are written together, since the lives earned later are worked out
    // from the pair.
    store.SetInt(KEY_CUR, _current);
    store.SetString(KEY_STAMP, FormatRoundTrip(_lastStampUtc));
    store.Save();
}

void StaminaService::EnsureInited() {
    // A level entered straight from start-up never showed the lobby; read what is stored first.
    if (!inited) Init();
}

void StaminaService::Announce(std::optional<TimeSpan> toNext) {
    // Without a signal only the announcement is dropped; the count has already been changed and
    // saved by then.
    if (!staminaChangedSignal) return;
    OptionalTimeSpan payload;
    // The cast drops any part of a millisecond. An empty payload tells listeners that no countdown
    // is running.
    if (toNext) payload = std::chrono::duration_cast<std::chrono::milliseconds>(*toNext);
    staminaChangedSignal->Dispatch(_current, payload);
}

// Writes fixed-width UTC text with seven fraction digits, such as 2024-01-02T03:04:05.0000000Z,
// which ParseRoundTrip reads back.
std::string StaminaService::FormatRoundTrip(engine::UtcTime t) {
    using namespace std::chrono;
    const auto ticks = floor<TimeSpan>(t);
    // Rounding down, not toward zero, keeps the time of day from going negative for dates before
    // 1970.
    const auto day = floor<days>(ticks);
    const year_month_day ymd{day};
    const hh_mm_ss<TimeSpan> hms{ticks - day};
    return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:07d}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                       hms.minutes().count(), hms.seconds().count(), hms.subseconds().count());
}

// Reads strictly from left to right, with pos marking the next unread character; a wrong
// character, an impossible value or leftover text gives nullopt. The fraction and the zone are
// optional, and a text without a zone is taken as UTC.
std::optional<engine::UtcTime> StaminaService::ParseRoundTrip(std::string_view s) {
    using namespace std::chrono;
    size_t pos = 0;
    // Needs exactly n digits. On failure neither pos nor out changes.
    auto number = [&](size_t n, int& out) {
        if (pos + n > s.size()) return false;
        int v = 0;
        for (size_t i = 0; i < n; ++i) {
            const char c = s[pos + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        pos += n;
        out = v;
        return true;
    };
    auto expect = [&](char c) {
        if (pos >= s.size() || s[pos] != c) return false;
        ++pos;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!number(4, y) || !expect('-') || !number(2, mo) || !expect('-') || !number(2, d) || !expect('T') ||
        !number(2, h) || !expect(':') || !number(2, mi) || !expect(':') || !number(2, sec)) {
        return std::nullopt;
    }
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The ok() check refuses dates that do not exist, such as 30 February, which the digit counts
    // alone would let through.
    if (!ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    long long fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (s[pos] - '0');
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Pads the fraction to seven digits so that it counts ticks: ".5" reads as 5 and becomes
        // 5000000, half a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    TimeSpan offset{};
    if (pos < s.size()) {
        if (s[pos] == 'Z') {
            ++pos;
        } else if (s[pos] == '+' || s[pos] == '-') {
            const bool negative = s[pos] == '-';
            ++pos;
            int oh = 0, om = 0;
            if (!number(2, oh) || !expect(':') || !number(2, om) || oh > 14 || om > 59) return std::nullopt;
            offset = duration_cast<TimeSpan>(hours(oh) + minutes(om));
            if (negative) offset = -offset;
        } else {
            return std::nullopt;
        }
    }
    if (pos != s.size()) return std::nullopt;
    const auto local = sys_days{ymd} + hours(h) + minutes(mi) + seconds(sec) + TimeSpan(fraction);
    // The offset is subtracted to get UTC, so 12:00 with +02:00 becomes 10:00.
    return time_point_cast<system_clock::duration>(local - offset);
}

}  // namespace game
