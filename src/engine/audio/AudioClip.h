#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

// Sound data: interleaved float samples in [-1, 1] at a frequency, mono or stereo. Immutable once
// made, so the mixer (possibly on the audio device's thread) may read it while it plays.
class AudioClip final : public Asset {
public:
    // What WAV files are converted to, and the mixer's default output frequency.
    static constexpr int kMixFrequency = 48000;

    // A clip from samples made in code; `interleaved` holds `channels` (1 or 2) samples per
    // frame. Null, with an error, for other channel counts, a frequency <= 0 or a sample count
    // that is not a whole number of frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency);
    // Reads a WAV file (PCM, float, ADPCM: what SDL reads) and converts it to 48 kHz float
    // stereo. Null, with an error naming the file, when it cannot be read.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

    // Seconds at pitch 1.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames (samples per channel).
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
    const std::vector<float>& data() const { return data_; }
    float Sample(int frame, int channel) const {
        return data_[static_cast<size_t>(frame * channels_ + channel)];
    }

private:
    AudioClip() = default;
    std::vector<float> data_;
    int channels_ = 0;
    int frequency_ = 0;
};

}  // namespace engine
