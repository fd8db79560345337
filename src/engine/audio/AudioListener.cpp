/*
 * Forwards the static calls to the current engine's mixer, looked up on each call. Nothing is
 * cached here, so a change of current engine takes effect at once.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixerSystem.h"
#include "engine/core/Engine.h"

namespace engine {

float AudioListener::volume() { return Engine::Current().system<AudioMixerSystem>().listenerVolume(); }
void AudioListener::SetVolume(float value) { Engine::Current().system<AudioMixerSystem>().SetListenerVolume(value); }
bool AudioListener::pause() { return Engine::Current().system<AudioMixerSystem>().listenerPaused(); }
void AudioListener::SetPause(bool value) { Engine::Current().system<AudioMixerSystem>().SetListenerPaused(value); }

}  // namespace engine
