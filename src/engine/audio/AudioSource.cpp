/*
 * Turns play, pause and seek requests into calls on the mixer, which holds the actual playback.
 * The source keeps just the id of its clip's voice, a paused flag and the start time for the next
 * Play. The id may outlive its voice, so queries ask the mixer whether it is still active.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Null without an engine or mixer, so Stop, which also runs on disable and destroy, still works
// when either is gone.
AudioMixerSystem* AudioSource::FindMixer() const {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->findSystem<AudioMixerSystem>() : nullptr;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.Play on '" + gameObject().name +
                     "': the source is disabled or its object inactive, so nothing plays; activate it first");
        return;
    }
    AudioMixerSystem& mixer = Engine::Current().system<AudioMixerSystem>();
    // Replaces only the clip's own voice; one-shots play on. An id whose voice has already gone
    // matches nothing.
    if (voice_ != 0) mixer.StopVoice(voice_);
    voice_ = mixer.StartVoice(*this, clip, 1.0f, static_cast<double>(startTime_), false);
    // Used up by this start, so the next Play begins at 0 unless SetTime is called again.
    startTime_ = 0.0f;
    paused_ = false;
}

void AudioSource::Stop() {
    if (AudioMixerSystem* mixer = FindMixer()) mixer->StopSourceVoices(*this);
    voice_ = 0;
    paused_ = false;
    startTime_ = 0.0f;
}

void AudioSource::Pause() {
    AudioMixerSystem* mixer = FindMixer();
    // Without an active voice paused_ stays false, so a later UnPause has nothing to resume.
    if (!mixer || voice_ == 0 || !mixer->IsVoiceActive(voice_)) return;
    mixer->SetVoicePaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioMixerSystem* mixer = FindMixer(); mixer && voice_ != 0) mixer->SetVoicePaused(voice_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource.PlayOneShot on '" + gameObject().name + "': no clip given");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.PlayOneShot on '" + gameObject().name +
                     "': the source is disabled or its object inactive, so nothing plays; activate it first");
        return;
    }
    // The returned id is dropped: a one-shot cannot be paused or queried singly, and ends by
    // itself or through Stop.
    Engine::Current().system<AudioMixerSystem>().StartVoice(*this, std::move(oneShot), std::max(0.0f, volumeScale),
                                                            0.0, true);
}

bool AudioSource::isPlaying() const {
    if (voice_ == 0 || paused_) return false;
    AudioMixerSystem* mixer = FindMixer();
    return mixer && mixer->IsVoiceActive(voice_);
}

float AudioSource::time() const {
    if (voice_ != 0) {
        if (AudioMixerSystem* mixer = FindMixer(); mixer && mixer->IsVoiceActive(voice_)) {
            return static_cast<float>(mixer->VoiceTime(voice_));
        }
        return 0.0f;
    }
    return startTime_;
}

// An active voice, paused or not, moves at once; otherwise the time waits in startTime_ for Play.
// Without a clip the limit is 0.
void AudioSource::SetTime(float seconds) {
    float limit = clip ? clip->length() : 0.0f;
    float t = std::clamp(seconds, 0.0f, limit);
    if (AudioMixerSystem* mixer = FindMixer(); mixer && voice_ != 0 && mixer->IsVoiceActive(voice_)) {
        mixer->SetVoiceTime(voice_, static_cast<double>(t));
        return;
    }
    startTime_ = t;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
