#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

// The system's audio output through SDL: a float stereo stream whose callback (SDL's thread)
// pulls mixer.RenderVoices. Playback then moves on with the device, not with frames, so Update
// does nothing. Hand it to the mixer that it pulls from: mixer.SetDevice(SdlAudioDevice::Open(mixer)).
class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the default output and starts pulling. Null, with a warning, when there is no audio
    // (the caller keeps the null device).
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixerSystem& mixer, int frequency = AudioClip::kMixFrequency,
                                                int bufferFrames = 512);
    // Stops the stream and waits for a running callback to return.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int frequency() const override { return frequency_; }
    void Update(AudioMixerSystem& /*mixer*/, float /*realDeltaSeconds*/) override {}

    // Called by SDL's audio thread.
    void Pull(float* stereo, int frames);

private:
    explicit SdlAudioDevice(AudioMixerSystem& mixer) : mixer_(mixer) {}

    AudioMixerSystem& mixer_;
    uint32_t device_ = 0;  // SDL_AudioDeviceID
    int frequency_ = AudioClip::kMixFrequency;
};

}  // namespace engine
