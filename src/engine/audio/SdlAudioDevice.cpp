/*
 * Opens an SDL output stream and fills it from the mixer. Once Open has started the stream, SDL
 * calls AudioCallback, which goes through Pull to RenderVoices.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioMixerSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
void SDLCALL AudioCallback(void* user, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(user);
    // A stereo float frame takes 8 bytes, so 4096 bytes ask for 512 frames.
    device->Pull(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixerSystem& mixer, int frequency, int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Warning(std::string("No audio output (") + SDL_GetError() + "); the game runs silent");
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = AudioCallback;
    // The callback keeps this raw pointer; the object lives on the heap, so moving the unique_ptr
    // does not change its address.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning(std::string("Cannot open the audio output (") + SDL_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Set only after success: on the failure path above the destructor sees 0 and does not quit
    // the subsystem a second time.
    device->device_ = id;
    device->frequency_ = have.freq;
    // SDL opens devices paused, so callbacks begin only here, after the fields are set.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pull(float* stereo, int frames) { mixer_.RenderVoices(stereo, frames); }

}  // namespace engine
