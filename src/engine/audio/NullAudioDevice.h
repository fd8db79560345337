#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

// No output: playback advances by each frame's real time, so headless runs and tests see clips
// end after their length / pitch and loops wrap, whatever the time scale.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int outputFrequency = AudioClip::kMixFrequency) : frequency_(outputFrequency) {}
    int frequency() const override { return frequency_; }
    void Update(AudioMixerSystem& mixer, float realDeltaSeconds) override;
    // Clip lengths come from their headers; nothing is ever decoded for it.
    bool readsSamples() const override { return false; }

private:
    int frequency_;
};

}  // namespace engine
