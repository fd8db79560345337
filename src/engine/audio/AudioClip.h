#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

// Sound data: interleaved float samples in [-1, 1] at a frequency, mono or stereo. A clip read
// from a WAV file knows its format and length from the file's header; its samples are decoded
// (and converted) once, when something first reads them, so a run that never plays it through a
// real output never pays for it. Decoding is guarded, so the mixer may read a clip on the audio
// device's thread while the main thread holds it; the length never changes.
class AudioClip final : public Asset {
public:
    // What WAV files are converted to, and the mixer's default output frequency.
    static constexpr int kMixFrequency = 48000;

    // A clip from samples made in code; `interleaved` holds `channels` (1 or 2) samples per
    // frame. Null, with an error, for other channel counts, a frequency <= 0 or a sample count
    // that is not a whole number of frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency);
    // A WAV file (PCM, float, ADPCM: what SDL reads) as a 48 kHz float stereo clip. Only the
    // header is read now (formats whose length it cannot tell are decoded at once). Null, with an
    // error naming the file, when the file cannot be opened or is no WAV file. A body that fails
    // to decode later plays as silence of the header's length, with one error naming the file.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    // Reads and converts the whole file now. Null when it cannot; `why` (if given) names the file
    // and the reason, and nothing is logged.
    static std::shared_ptr<AudioClip> DecodeWav(const std::filesystem::path& file, std::string* why = nullptr);

    // Seconds at pitch 1.
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames (samples per channel); known without decoding.
    int samples() const { return frames_; }
    // The samples, decoded first if they are not yet.
    const std::vector<float>& data() const {
        Decode();
        return data_;
    }
    float Sample(int frame, int channel) const {
        return data()[static_cast<size_t>(frame * channels_ + channel)];
    }

    // Decodes the file's samples unless they are in memory already; false when the decode failed
    // (then the clip is silence). Cheap once done.
    bool Decode() const;
    // The samples are in memory (made in code, or decoded).
    bool decoded() const { return decoded_.load(std::memory_order_acquire); }
    // Files decoded in this process so far (start-up budgets and tests count them).
    static int decodeCount();

private:
    AudioClip() = default;
    void DecodeNow() const;

    // Filled once under `once_` for a clip from a file; fixed from the start otherwise.
    mutable std::vector<float> data_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> decoded_{false};
    mutable bool decodeFailed_ = false;
    std::filesystem::path file_;
    int channels_ = 0;
    int frequency_ = 0;
    int frames_ = 0;
};

}  // namespace engine
