#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(channels) + " channels; clips are mono or stereo");
        return nullptr;
    }
    if (frequency <= 0) {
        Log::Error("AudioClip '" + name + "': frequency " + std::to_string(frequency) + " Hz must be positive");
        return nullptr;
    }
    if (interleaved.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(interleaved.size()) +
                   " samples is not a whole number of " + std::to_string(channels) + "-channel frames");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    clip->data_ = std::move(interleaved);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    SDL_RWops* rw = SDL_RWFromFile(fileName.c_str(), "rb");
    if (!rw) {
        Log::Error(fileName + ": cannot open the sound file: " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* wav = nullptr;
    Uint32 wavLength = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &wav, &wavLength)) {
        Log::Error(fileName + ": not a readable WAV file: " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, kMixFrequency) < 0) {
        Log::Error(fileName + ": cannot convert the sound to " + std::to_string(kMixFrequency) +
                   " Hz float stereo: " + SDL_GetError());
        SDL_FreeWAV(wav);
        return nullptr;
    }
    // The conversion works in place and may need more room than the source.
    std::vector<Uint8> buffer(static_cast<size_t>(wavLength) * static_cast<size_t>(cvt.len_mult));
    if (wavLength > 0) std::memcpy(buffer.data(), wav, wavLength);
    SDL_FreeWAV(wav);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wavLength);
    if (SDL_ConvertAudio(&cvt) < 0) {
        Log::Error(fileName + ": sound conversion failed: " + SDL_GetError());
        return nullptr;
    }
    size_t floats = static_cast<size_t>(cvt.len_cvt) / sizeof(float);
    floats -= floats % 2;
    std::vector<float> samples(floats);
    if (floats > 0) std::memcpy(samples.data(), buffer.data(), floats * sizeof(float));
    return FromSamples(file.stem().string(), std::move(samples), 2, kMixFrequency);
}

}  // namespace engine
