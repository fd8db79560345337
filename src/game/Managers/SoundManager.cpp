/*
 * Plays sound effects and one music track through audio sources that are reused from a pool. An
 * effect reserves a slot in its type's count, takes a source, and gives both back through a
 * real-time delayed call once the clip's length has passed. Music holds its source until another
 * track replaces it, and carries a low-pass filter whose cut-off can be tweened. Sources may be
 * destroyed along with the camera's scene, so they are held through handles and tested before use.
 */
#include "game/Managers/SoundManager.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/Configs/SoundsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Debugger.h"
#include "game/Managers/GameSettings.h"
#include "game/Utils/PositionsHelper.h"
#include "ioc/Injector.h"

namespace game {

SoundManager* SoundManager::Instance = nullptr;

namespace {
// A null config gives null here, so the play methods report it as a missing entry instead of
// dereferencing it.
const SoundsConfig* SoundsOf(const Config* config) {
    return config ? config->SoundsConfig() : nullptr;
}

// One clip at random; a list of one is no choice, and takes no draw from the shared generator, so
// the music and the clicks leave every other random draw of the game where it was.
const std::shared_ptr<engine::AudioClip>& PickClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    // The list must not be empty; both play methods check that first. The result refers into the
    // config's own list.
    if (clips.size() == 1) return clips.front();
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

// Does nothing for a source already under this camera, so it can be called on every reuse.
// Otherwise the zero local position puts the source exactly at the camera.
void PutUnder(engine::Transform& camera, engine::AudioSource& source) {
    if (source.transform().parent() == &camera) return;
    source.transform().SetParent(&camera, false);
    source.transform().SetLocalPosition(glm::vec3(0.0f));
}
}  // namespace

SoundManager::SoundManager() { Instance = this; }

SoundManager::~SoundManager() {
    currentCutOutTween.Kill();
    // If a newer manager has already taken over Instance, destroying this older one must leave
    // that pointer alone.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::Inject(ioc::Injector& injector) {
    config = &injector.Get<Config>();
    positionsHelper = &injector.Get<PositionsHelper>();
}

// Leaves the pool empty with room reserved; sources are created only when a sound first needs one.
// The camera callback is wrapped in life_, so it does nothing once this manager is gone.
void SoundManager::Init() {
    // The player's switches from the last run.
    SoundEnabled = GameSettings::IsOn(GameSettings::KEY_SOUND);
    MusicEnabled = GameSettings::IsOn(GameSettings::KEY_MUSIC);
    idle_.clear();
    idle_.reserve(kPoolCapacity);
    initialised_ = true;
    if (positionsHelper) {
        positionsHelper->OnCameraSet(life_.Wrap([this](engine::Transform& camera) { AdoptCamera(camera); }));
    }
}

// Effects that are sounding now are not moved. They are in neither place searched here, and
// TakeSource puts them under the current camera when they are next reused.
void SoundManager::AdoptCamera(engine::Transform& camera) {
    if (currentMusicSource) PutUnder(camera, *currentMusicSource);
    for (const auto& source : idle_) {
        if (source) PutUnder(camera, *source);
    }
}

// Looks the type up with find, since operator[] would add an entry and could not be used in a
// const method.
int SoundManager::PlayingCount(SoundType type) const {
    auto it = currentSoundsAmount.find(type);
    return it == currentSoundsAmount.end() ? 0 : it->second;
}

engine::AudioSource& SoundManager::CreateSource() {
    // Without a camera the source is created with no parent; AdoptCamera or TakeSource attaches it
    // later.
    engine::Transform* parent = positionsHelper ? positionsHelper->CameraTransform.Get() : nullptr;
    engine::GameObject& go = engine::GameObject::Create("AudioSource", parent);
    go.transform().SetLocalPosition(glm::vec3(0.0f));
    auto& source = go.AddComponent<engine::AudioSource>();
    // A source taken from the pool must not replay its last clip when it is activated.
    source.playOnAwake = false;
    ++createdSources_;
    return source;
}

// Takes the most recently returned source first and drops dead handles on the way, creating a
// source only when no live one is left. The result is active, but may still carry the clip, pitch,
// volume and name of its last use, so callers set what they need.
engine::AudioSource& SoundManager::TakeSource() {
    while (!idle_.empty()) {
        engine::Handle<engine::AudioSource> source = idle_.back();
        idle_.pop_back();
        // Sources go with their scene (the camera's); a dead one is simply forgotten.
        if (source) {
            if (positionsHelper && positionsHelper->CameraTransform) PutUnder(*positionsHelper->CameraTransform, *source);
            source->gameObject().SetActive(true);
            return *source;
        }
    }
    engine::AudioSource& source = CreateSource();
    source.gameObject().SetActive(true);
    return source;
}

void SoundManager::GiveBack(engine::AudioSource& source) {
    const engine::Handle<engine::AudioSource> handle = &source;
    // The same source listed twice could be handed to two sounds at once, each changing the
    // other's clip. The assert reports this in debug builds; with asserts disabled the second
    // return is ignored.
    const bool alreadyIdle = std::find(idle_.begin(), idle_.end(), handle) != idle_.end();
    assert(!alreadyIdle && "SoundManager: an audio source was given back to the pool twice");
    if (alreadyIdle) return;
    source.Stop();
    source.gameObject().SetActive(false);
    // Beyond the idle limit the whole game object is destroyed, not just its audio component.
    if (static_cast<int>(idle_.size()) >= kPoolMaxIdle) {
        engine::Destroy(&source.gameObject());
        return;
    }
    idle_.push_back(handle);
}

void SoundManager::FinishSound(SoundType type, engine::Handle<engine::AudioSource> source) {
    // The slot is freed even if the source died with its scene; otherwise lost sources would use
    // up the type's limit for good.
    currentSoundsAmount[type] = std::max(0, currentSoundsAmount[type] - 1);
    if (source) GiveBack(*source);
}

void SoundManager::PlaySound(SoundType type) {
    if (!SoundEnabled) return;
    const SoundsConfig* sounds = SoundsOf(config);
    const SoundConfig* entry = sounds ? sounds->FindSound(type) : nullptr;
    if (!entry) {
        Debugger::LogError(fmt::format("Missing sound {0} category in SoundsConfig!", ToString(type)),
                           LogsCategory::SoundsManager);
        return;
    }
    if (entry->AudioClips.empty()) {
        Debugger::LogError(fmt::format("Missing any sound Audio Clips of {0} type in SoundsConfig!", ToString(type)),
                           LogsCategory::SoundsManager);
        return;
    }
    // The slot is taken here, before anything sounds, so copies still waiting for their delayed
    // start count too. With a limit of 3, calls see 0, 1 and 2 playing and go ahead; a fourth sees
    // 3 and returns silently, without a random draw or a source.
    int& slot = currentSoundsAmount[type];
    if (slot < 0) slot = 0;
    const int playing = slot;
    if (playing >= entry->InstancesLimit) return;
    slot = playing + 1;

    const auto& clip = PickClip(entry->AudioClips);
    engine::AudioSource& source = TakeSource();
    source.gameObject().name = fmt::format("Sound_{0}_{1}", ToString(type), clip ? clip->name : "");
    source.clip = clip;
    source.volume = entry->Volume;
    // The nominal length, whatever the pitch.
    const float length = clip ? clip->length() : 0.0f;
    // The delayed calls capture a handle, not the reference, because the source may be destroyed
    // before they run.
    const engine::Handle<engine::AudioSource> handle = &source;
    auto finish = life_.Wrap([this, type, handle] { FinishSound(type, handle); });

    if (playing == 0) {
        // The source may have been left off-pitch by an earlier burst, and the first copy plays at
        // normal pitch.
        source.pitch = 1.0f;
        source.Play();
        engine::Tweens::DelayedCall(length, finish, /*realTime=*/true);
        return;
    }
    // Later copies start a little late and off-pitch, so a burst does not phase.
    source.pitch = engine::Random::Range(0.5f, 1.5f);
    const float delay = engine::Random::Range(0.02f, 0.05f);
    // The finish timer starts only when the copy does, so the slot is held for delay plus length:
    // a 0.5 s clip delayed by 0.04 s frees it after 0.54 s. It is started even if the source has
    // died, so the count still goes down.
    engine::Tweens::DelayedCall(
        delay,
        life_.Wrap([handle, length, finish] {
            if (handle) handle->Play();
            engine::Tweens::DelayedCall(length, finish, /*realTime=*/true);
        }),
        /*realTime=*/true);
}

// All checks come before the current track is touched, so a refused request leaves it playing. On
// success the old source goes back to the pool before a new one is taken, so the same source is
// usually reused at once.
void SoundManager::PlayMusic(MusicType type) {
    const SoundsConfig* sounds = SoundsOf(config);
    const MusicConfig* entry = sounds ? sounds->FindMusic(type) : nullptr;
    if (!entry) {
        Debugger::LogError(fmt::format("Missing music {0} category in SoundsConfig!", ToString(type)),
                           LogsCategory::SoundsManager);
        return;
    }
    if (entry->AudioClips.empty()) {
        Debugger::LogError(fmt::format("Missing any music Audio Clips of {0} type in SoundsConfig!", ToString(type)),
                           LogsCategory::SoundsManager);
        return;
    }
    if (type == currentMusicType) {
        Debugger::LogError(fmt::format("Attempt to play the music of the same type: {0}, cancelled", ToString(type)),
                           LogsCategory::SoundsManager);
        return;
    }
    if (currentMusicSource) {
        // The tween and the filter are removed before the source is returned, so an effect that
        // later reuses it is not muffled and no cut-off change is left running.
        currentCutOutTween.Kill();
        if (currentMusicLowPassFilter) engine::Destroy(currentMusicLowPassFilter.Get());
        currentMusicLowPassFilter.Reset();
        GiveBack(*currentMusicSource);
    }
    const auto& clip = PickClip(entry->AudioClips);
    currentMusicType = type;
    engine::AudioSource& source = TakeSource();
    source.clip = clip;
    // A pooled source may come from a burst that left it off-pitch.
    source.pitch = 1.0f;
    source.volume = std::clamp(entry->Volume, 0.0f, 1.0f);
    source.gameObject().name = fmt::format("Music_{0}_{1}", ToString(type), clip ? clip->name : "");
    auto& filter = source.gameObject().AddComponent<engine::AudioLowPassFilter>();
    // The new track starts with the filter open, even if the previous one was muffled.
    filter.cutoffFrequency = lpfRange.y;
    currentMusicLowPassFilter = &filter;
    currentMusicSource = &source;
    source.loop = true;
    // With music switched off the track is still fully set up, so that SetMusicEnabled can start
    // it later.
    if (MusicEnabled) source.Play();
}

// Does nothing while there is no music filter. The running change is killed first so that two
// tweens do not write the same cut-off; the new one starts from the current value, so reversing
// halfway from 22000 to 1000 Hz turns back from wherever it had got to.
void SoundManager::ApplyLowPass(bool isLowPass) {
    if (!currentMusicLowPassFilter) return;
    currentCutOutTween.Kill(false);
    engine::AudioLowPassFilter* filter = currentMusicLowPassFilter.Get();
    const engine::Handle<engine::AudioLowPassFilter> handle = filter;
    currentCutOutTween =
        engine::Tweens::To([handle] { return handle ? handle->cutoffFrequency : 0.0f; },
                           [handle](float hz) {
                               if (handle) handle->cutoffFrequency = hz;
                           },
                           isLowPass ? lpfRange.x : lpfRange.y, FILTER_TIME)
            .SetOwner(*filter)
            .SetRealTime();
}

void SoundManager::SetMusicEnabled(bool isEnabled) {
    // Stored even when there is no track, because PlayMusic reads it for the next one.
    MusicEnabled = isEnabled;
    if (!currentMusicSource) return;
    if (isEnabled) {
        // A source that never started (music was off when it was chosen) starts now.
        if (currentMusicSource->time() > 0.0f) {
            currentMusicSource->UnPause();
        } else {
            currentMusicSource->Play();
        }
    } else {
        // Pausing instead of stopping keeps the position, which the branch above uses to choose
        // between resuming and starting.
        currentMusicSource->Pause();
    }
}

}  // namespace game
