#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "game/Managers/IStaminaService.h"

namespace ioc {
class Injector;
}

namespace game {

class StaminaChangedSignal;

// The lives: a count and the UTC moment the next refill is counted from, stored in the key-value
// store under keys of their own and saved on every change. One life comes back per 15 minutes of
// wall-clock time, also while the game is closed (credited at the next Init, ForceRecalc or Tick).
class StaminaService : public IStaminaService {
public:
    static constexpr std::string_view KEY_CUR = "stamina.current";
    static constexpr std::string_view KEY_STAMP = "stamina.timestampUtc";
    static constexpr int kMax = 5;
    static constexpr TimeSpan kRegenInterval = std::chrono::minutes(15);

    void Inject(ioc::Injector& injector);

    int Current() const override { return _current; }
    int Max() const override { return kMax; }
    TimeSpan RegenInterval() const override { return kRegenInterval; }
    bool CanStartLevel() const override { return _current > 0; }
    void Init() override;
    void ForceRecalc() override;
    void Tick() override;
    void ConsumeHeart() override;
    void GiveBackToPlayer() override;
    void RestoreFull() override;
    // Writes both keys and flushes the store.
    void Save();

    engine::UtcTime LastStampUtc() const { return _lastStampUtc; }

    // The round-trip form, "2026-05-01T12:00:00.0000000Z" (seven fractional digits, UTC).
    static std::string FormatRoundTrip(engine::UtcTime t);
    // Accepts that form (1 to 7 fractional digits, "Z", an offset, or no designator for UTC).
    static std::optional<engine::UtcTime> ParseRoundTrip(std::string_view text);

private:
    void Announce(std::optional<TimeSpan> toNext);
    void EnsureInited();
    // Whole 100-ns ticks, so what is stored reads back equal.
    static engine::UtcTime Now();

    StaminaChangedSignal* staminaChangedSignal = nullptr;
    int _current = kMax;
    engine::UtcTime _lastStampUtc{};
    bool inited = false;
};

}  // namespace game
