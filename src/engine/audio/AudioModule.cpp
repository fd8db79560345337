/*
 * Connects the audio classes to the engine's component registry and resource loading. One function
 * pairs field names with member pointers; the other hands over a lambda that turns a file into a
 * clip. Neither relies on the other having run.
 */
#include "engine/audio/AudioModule.h"

#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"

namespace engine {

// The strings are the names by which components and fields are known to the registry, so they must
// stay in step with any data that uses them.
void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
    ComponentRegistry::Register<AudioLowPassFilter>("AudioLowPassFilter")
        .Field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency)
        .Field("lowpassResonanceQ", &AudioLowPassFilter::lowpassResonanceQ);
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

void RegisterAudioClipLoader(ResourceSystem& resources) {
    // Sounds take bare names too ("Click" is audio/Click.wav), as the sound configuration writes them.
    resources.AddFileKind(
        "audio-clips",
        {"audio", {".wav"}, true, [](const std::filesystem::path& file, std::string_view path) {
             // A null clip skips the naming and passes through the cast still null.
             std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(file);
             if (clip) clip->name = std::string(path);
             return std::static_pointer_cast<Asset>(clip);
         }});
}

}  // namespace engine
