#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerSystem;

// Plays a clip through the current engine's AudioMixerSystem. The mix is 2D: position does not
// change what is heard. Playback runs on real time (it goes on while the game's time scale is 0)
// and stops when the source is disabled or its object deactivated or destroyed.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    // [0, 1]
    float volume = 1.0f;
    // Playback rate, 0 .. 3: 2 plays an octave up in half the time.
    float pitch = 1.0f;
    bool loop = false;
    // Silent, but time goes on.
    bool mute = false;
    // Play `clip` each time the source becomes active and enabled.
    bool playOnAwake = true;

    // Starts `clip` from the beginning (or from the time set while stopped). Does nothing without
    // a clip; warns when the source is disabled or inactive.
    void Play();
    // Stops the clip and every one-shot; the time goes back to 0.
    void Stop();
    // Holds the clip where it is; isPlaying() is false until UnPause.
    void Pause();
    void UnPause();
    // Plays `oneShot` once on top of whatever plays, at volume × volumeScale, with this source's
    // pitch, mute and filter. It does not change clip, time or isPlaying.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    // The clip plays (not paused, not ended). Settled each frame after rendering: a clip ends in
    // the frame in which its length / pitch of real time has gone by.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioMixerSystem* FindMixer() const;

    uint32_t voice_ = 0;
    bool paused_ = false;
    float startTime_ = 0.0f;  // where Play starts
};

}  // namespace engine
