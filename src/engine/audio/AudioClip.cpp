#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::atomic<int> decodes{0};

// What the header says: enough to know the clip's length at the mix frequency.
struct WavHeader {
    int channels = 0;
    int frequency = 0;
    // Source frames SDL will decode; none when the header alone cannot tell (the file is then
    // decoded at once).
    std::optional<int64_t> frames;
};

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Walks the RIFF chunks up to "data" without reading the samples. False (with `why`) when the
// file is no WAV file at all; true with no frame count for formats left to SDL to measure.
bool ReadHeader(const std::filesystem::path& file, WavHeader& out, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot open the sound file";
        return false;
    }
    std::error_code ec;
    const auto size = static_cast<int64_t>(std::filesystem::file_size(file, ec));
    std::array<unsigned char, 12> riff{};
    if (ec || !in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        why = "not a readable WAV file: no RIFF/WAVE header";
        return false;
    }
    int64_t at = 12;
    bool haveFormat = false;
    uint16_t tag = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
    uint16_t samplesPerBlock = 0;
    while (at + 8 <= size) {
        std::array<unsigned char, 8> head{};
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        const uint32_t length = U32(head.data() + 4);
        const int64_t body = at + 8;
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 20> fmt{};
            const auto n = static_cast<std::streamsize>(std::min<uint32_t>(length, fmt.size()));
            if (length < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), n)) break;
            tag = U16(fmt.data());
            out.channels = U16(fmt.data() + 2);
            out.frequency = static_cast<int>(U32(fmt.data() + 4));
            blockAlign = U16(fmt.data() + 12);
            bits = U16(fmt.data() + 14);
            if (length >= 20 && U16(fmt.data() + 16) >= 2) samplesPerBlock = U16(fmt.data() + 18);
            haveFormat = true;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (!haveFormat) break;
            // A file cut short keeps what it holds, in whole frames or blocks, as SDL reads it.
            const int64_t bytes = std::min<int64_t>(length, std::max<int64_t>(0, size - body));
            const int channels = out.channels;
            if (channels < 1 || out.frequency <= 0 || blockAlign == 0) return true;
            if ((tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (tag == 3 && bits == 32)) {
                if (blockAlign == channels * bits / 8) out.frames = bytes / blockAlign;
            } else if (tag == 0x11 && bits == 4) {
                // IMA ADPCM: a header of 4 bytes a channel, then two samples a byte; a trailing
                // partial block is dropped.
                const int64_t perBlock = (static_cast<int64_t>(blockAlign) - 4 * channels) * 2 / channels + 1;
                if (perBlock > 1 && (samplesPerBlock == 0 || samplesPerBlock == perBlock)) {
                    out.frames = (bytes / blockAlign) * perBlock;
                }
            }
            return true;
        }
        at = body + length + (length & 1);
    }
    if (!haveFormat) {
        why = "not a readable WAV file: no format chunk";
        return false;
    }
    why = "not a readable WAV file: no data chunk";
    return false;
}

// Frames SDL's converter gives for `frames` at `frequency`, resampled to the mix frequency.
int64_t MixFrames(int64_t frames, int frequency) {
    if (frequency == AudioClip::kMixFrequency) return frames;
    return frames * AudioClip::kMixFrequency / frequency;
}

// The file's samples as 48 kHz float stereo, interleaved.
bool DecodeFile(const std::filesystem::path& file, std::vector<float>& out, std::string& why) {
    const std::string fileName = file.string();
    SDL_RWops* rw = SDL_RWFromFile(fileName.c_str(), "rb");
    if (!rw) {
        why = fileName + ": cannot open the sound file: " + SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* wav = nullptr;
    Uint32 wavLength = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &wav, &wavLength)) {
        why = fileName + ": not a readable WAV file: " + SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, AudioClip::kMixFrequency) < 0) {
        why = fileName + ": cannot convert the sound to " + std::to_string(AudioClip::kMixFrequency) +
              " Hz float stereo: " + SDL_GetError();
        SDL_FreeWAV(wav);
        return false;
    }
    // The conversion works in place and may need more room than the source.
    std::vector<Uint8> buffer(static_cast<size_t>(wavLength) * static_cast<size_t>(cvt.len_mult));
    if (wavLength > 0) std::memcpy(buffer.data(), wav, wavLength);
    SDL_FreeWAV(wav);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wavLength);
    if (SDL_ConvertAudio(&cvt) < 0) {
        why = fileName + ": sound conversion failed: " + SDL_GetError();
        return false;
    }
    size_t floats = static_cast<size_t>(cvt.len_cvt) / sizeof(float);
    floats -= floats % 2;
    out.resize(floats);
    if (floats > 0) std::memcpy(out.data(), buffer.data(), floats * sizeof(float));
    decodes.fetch_add(1, std::memory_order_relaxed);
    return true;
}

}  // namespace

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
    clip->frames_ = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    clip->data_ = std::move(interleaved);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->decoded_.store(true, std::memory_order_release);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const std::filesystem::path& file, std::string* why) {
    std::vector<float> samples;
    std::string reason;
    if (!DecodeFile(file, samples, reason)) {
        if (why) *why = reason;
        return nullptr;
    }
    return FromSamples(file.stem().string(), std::move(samples), 2, kMixFrequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    WavHeader header;
    std::string why;
    if (!ReadHeader(file, header, why)) {
        Log::Error(file.string() + ": " + why);
        return nullptr;
    }
    if (!header.frames) {
        // A format whose length only the decoder knows.
        auto clip = DecodeWav(file, &why);
        if (!clip) Log::Error(why);
        return clip;
    }
    const int64_t frames = MixFrames(*header.frames, header.frequency);
    if (frames > std::numeric_limits<int>::max() / 2) {
        Log::Error(file.string() + ": the sound is too long (" + std::to_string(frames) + " frames)");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = file.stem().string();
    clip->file_ = file;
    clip->channels_ = 2;
    clip->frequency_ = kMixFrequency;
    clip->frames_ = static_cast<int>(frames);
    return clip;
}

bool AudioClip::Decode() const {
    if (!decoded_.load(std::memory_order_acquire)) std::call_once(once_, [this] { DecodeNow(); });
    return !decodeFailed_;
}

void AudioClip::DecodeNow() const {
    std::vector<float> samples;
    std::string why;
    const size_t want = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    if (!DecodeFile(file_, samples, why)) {
        Log::Error(why + " (sound '" + name + "' plays as silence)");
        decodeFailed_ = true;
        samples.clear();
    }
    // The length was promised by the header; the decoder's count agrees for every format read
    // lazily, and anything else is padded or cut so that the two can never disagree.
    samples.resize(want, 0.0f);
    data_ = std::move(samples);
    decoded_.store(true, std::memory_order_release);
}

int AudioClip::decodeCount() { return decodes.load(std::memory_order_relaxed); }

}  // namespace engine
