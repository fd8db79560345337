#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/BiquadFilter.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip;
class AudioDevice;
class AudioSource;

// The engine's mixer: the voices that play (one per AudioSource clip plus its one-shots), the
// master volume and pause, and the device the mix goes to. Reach it with
// Engine::Current().system<AudioMixerSystem>().
//
// Threads: sources start, stop and query voices on the main thread; once per frame SyncSources
// copies the sources' settings (volume, pitch, loop, mute, low-pass filter) into their voices.
// RenderVoices and Advance only read voice state and may run on the device's thread; every voice
// access holds one mutex.
class AudioMixerSystem final : public EngineSystem {
public:
    using VoiceId = uint32_t;

    AudioMixerSystem();
    ~AudioMixerSystem() override;

    int order() const override { return 1000; }
    // After rendering: SyncSources, then the device's Update with the frame's real time.
    void OnRender() override;

    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() const { return *device_; }
    int outputFrequency() const { return outputFrequency_; }

    // Main thread: SyncSources, then RenderVoices.
    void MixInto(float* stereo, int frames);
    // Writes (overwrites) `frames` interleaved stereo frames at outputFrequency() and moves
    // playback on by them. Uses the settings of the last sync.
    void RenderVoices(float* stereo, int frames);
    // Moves playback on by `realSeconds` without producing samples (the null device).
    void Advance(double realSeconds);
    // Main thread: copies the sources' settings into their voices; forgets ended voices and those
    // whose source is gone.
    void SyncSources();

    float listenerVolume() const;
    void SetListenerVolume(float value);
    bool listenerPaused() const;
    void SetListenerPaused(bool value);

    // Voices that play or are paused, one-shots included.
    int voiceCount() const;

    // For AudioSource (main thread).
    VoiceId StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                       double startSeconds, bool oneShot);
    void StopVoice(VoiceId id);
    void StopSourceVoices(const AudioSource& source);
    void SetVoicePaused(VoiceId id, bool paused);
    // Present and not ended (paused counts).
    bool IsVoiceActive(VoiceId id) const;
    // Seconds into its clip; 0 for an unknown voice.
    double VoiceTime(VoiceId id) const;
    void SetVoiceTime(VoiceId id, double seconds);

private:
    struct Voice {
        VoiceId id = 0;
        Handle<AudioSource> source;  // main thread only
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // frames into the clip
        float volumeScale = 1.0f;
        float gain = 1.0f;  // volume × scale, 0 when muted
        float pitch = 1.0f;
        bool oneShot = false;
        bool loop = false;
        bool paused = false;
        bool ended = false;
        bool filtered = false;
        float cutoff = 5000.0f;
        float resonanceQ = 1.0f;
        BiquadFilter filter;
    };

    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;
    void Sync(Voice& voice, const AudioSource& source);
    void Render(Voice& voice, float* stereo, int frames, float listenerGain);
    void Move(Voice& voice, double clipFrames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    int outputFrequency_ = 48000;
    // Last, so it is closed first: a device thread may be inside RenderVoices.
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
