#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/WeakSelf.h"
#include "engine/tween/Tween.h"
#include "game/Managers/MusicType.h"
#include "game/Managers/SoundType.h"

namespace engine {
class AudioLowPassFilter;
class AudioSource;
class Transform;
}  // namespace engine

namespace ioc {
class Injector;
}

namespace game {

class Config;
class PositionsHelper;

// Plays sound effects by SoundType and music by MusicType from SoundsConfig. Sources come from a
// pool and sit under the camera. Every delay here is REAL time: sounds play on while the game is
// paused. Errors go to the SoundsManager log category.
class SoundManager {
public:
    // Lifetime of a filter change, seconds of real time.
    static constexpr float FILTER_TIME = 0.3f;

    // The most recently built manager, for code that is not injected (ButtonClickSound); null
    // once it is gone.
    static SoundManager* Instance;

    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void Inject(ioc::Injector& injector);

    bool SoundEnabled = true;
    bool MusicEnabled = true;

    // Builds the pool; called once by the start-up command.
    void Init();
    void PlaySound(SoundType type);
    void PlayMusic(MusicType type);
    // Muffles the music (true) or opens it again, over FILTER_TIME.
    void ApplyLowPass(bool isLowPass);
    void SetSoundEnabled(bool isEnabled) { SoundEnabled = isEnabled; }
    void SetMusicEnabled(bool isEnabled);

    // Copies of `type` sounding (or about to) now.
    int PlayingCount(SoundType type) const;
    MusicType CurrentMusicType() const { return currentMusicType; }
    engine::AudioSource* CurrentMusicSource() const { return currentMusicSource.Get(); }
    engine::AudioLowPassFilter* CurrentMusicLowPassFilter() const { return currentMusicLowPassFilter.Get(); }
    // Pool figures: sources made so far, and idle ones waiting.
    int createdSources() const { return createdSources_; }
    int idleSources() const { return static_cast<int>(idle_.size()); }

    // x: muffled, y: open cut-off, Hz.
    glm::vec2 lpfRange{1000.0f, 22000.0f};

private:
    static constexpr int kPoolCapacity = 10;
    static constexpr int kPoolMaxIdle = 10000;

    // Moves the music and the idle sources under `camera` (sources made before it existed).
    void AdoptCamera(engine::Transform& camera);
    engine::AudioSource& TakeSource();
    void GiveBack(engine::AudioSource& source);
    engine::AudioSource& CreateSource();
    void FinishSound(SoundType type, engine::Handle<engine::AudioSource> source);

    const Config* config = nullptr;
    PositionsHelper* positionsHelper = nullptr;

    bool initialised_ = false;
    std::vector<engine::Handle<engine::AudioSource>> idle_;
    int createdSources_ = 0;

    engine::Handle<engine::AudioSource> currentMusicSource;
    std::unordered_map<SoundType, int> currentSoundsAmount;
    MusicType currentMusicType = MusicType::Undefined;
    engine::Handle<engine::AudioLowPassFilter> currentMusicLowPassFilter;
    engine::Tween currentCutOutTween;

    // Pending delayed calls of a manager that is gone do nothing.
    engine::WeakSelf life_;
};

}  // namespace game
