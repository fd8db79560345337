#pragma once

namespace engine {

class AudioMixerSystem;

// Where the mix goes. The mixer owns one; the null device is the default.
//
// A device that plays (SDL) pulls samples on its own thread with mixer.RenderVoices(out, frames)
// and does nothing in Update; a device without output moves playback on in Update, so clips end
// and loops wrap on time without sound.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Output frames per second.
    virtual int frequency() const = 0;
    // Once per frame on the main thread, after the mixer took its sources' settings.
    // `realDeltaSeconds` is the frame's real (unscaled) time.
    virtual void Update(AudioMixerSystem& mixer, float realDeltaSeconds) = 0;
    // The device reads the voices' samples (so the mixer decodes a clip before it starts to
    // play). A device that only moves time on needs no samples.
    virtual bool readsSamples() const { return true; }
};

}  // namespace engine
