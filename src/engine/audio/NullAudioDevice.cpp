/*
 * Keeps playback moving without sound by passing real frame time to Advance.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioMixerSystem.h"

namespace engine {

void NullAudioDevice::Update(AudioMixerSystem& mixer, float realDeltaSeconds) {
    mixer.Advance(static_cast<double>(realDeltaSeconds));
}

}  // namespace engine
