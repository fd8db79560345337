/*
 * Mixes the playing clips into one stereo stream, or merely keeps their time. StartVoice adds a
 * voice, and each frame SyncSources copies its source's settings into it. The device then moves it
 * on, through RenderVoices when it wants samples or Advance when it does not. Both mark a finished
 * voice as ended instead of erasing it; the next SyncSources removes it. Sync, Render, Move and
 * FindVoice take no lock themselves: their callers must hold mutex_, which is not recursive.
 */
#include "engine/audio/AudioMixerSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Filter coefficients are recomputed at most this often while a cut-off glides.
constexpr int kFilterBlock = 32;
}  // namespace

// Starting on the null device means device_ is never null, so OnRender and StartVoice use it
// unchecked.
AudioMixerSystem::AudioMixerSystem() : device_(std::make_unique<NullAudioDevice>()) {
    outputFrequency_ = device_->frequency();
}

// Defined here because the header only forward-declares AudioDevice, and deleting it through
// unique_ptr needs the complete type.
AudioMixerSystem::~AudioMixerSystem() = default;

// Syncing first lets the device step with this frame's pitch and loop. A voice that ends inside
// Update stays in the list, flagged, until the next sync.
void AudioMixerSystem::OnRender() {
    SyncSources();
    device_->Update(*this, Time::unscaledDeltaTime());
}

void AudioMixerSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    assert(device && "the mixer needs a device; use NullAudioDevice for none");
    if (device->readsSamples()) {
        // Voices started on a device without output have not been decoded; do it here, on the
        // main thread, rather than on the new device's thread.
        std::vector<std::shared_ptr<const AudioClip>> clips;
        {
            // The lock covers only the copying of the pointers. The copies keep the clips alive
            // while they decode without holding up a running callback.
            std::lock_guard lock(mutex_);
            for (const Voice& v : voices_) clips.push_back(v.clip);
        }
        for (const auto& clip : clips) clip->Decode();
    }
    std::unique_ptr<AudioDevice> old;
    {
        // Device, rate and filter coefficients change under one lock, so no render sees the new
        // rate with filters tuned for the old one.
        std::lock_guard lock(mutex_);
        old = std::move(device_);
        device_ = std::move(device);
        outputFrequency_ = device_->frequency();
        // Filters were tuned for the old rate.
        for (Voice& v : voices_) {
            if (v.filtered) v.filter.SetLowPass(v.cutoff, v.resonanceQ, static_cast<float>(outputFrequency_));
        }
    }
    // Outside the lock: closing a device waits for its callback, which may be waiting for the lock.
    old.reset();
}

void AudioMixerSystem::MixInto(float* stereo, int frames) {
    SyncSources();
    RenderVoices(stereo, frames);
}

void AudioMixerSystem::RenderVoices(float* stereo, int frames) {
    if (frames <= 0) return;
    // Cleared before the pause check, so a paused listener yields silence; Render then adds each
    // voice on top.
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    if (listenerPaused_) return;
    for (Voice& v : voices_) {
        if (!v.ended && !v.paused) Render(v, stereo, frames, listenerVolume_);
    }
    // The device takes [-1, 1]; a pile of loud voices clips rather than wraps.
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

// Real seconds become clip frames: 0.02 s of a 48000 Hz clip at pitch 1.5 moves 1440 frames.
void AudioMixerSystem::Advance(double realSeconds) {
    if (realSeconds <= 0.0) return;
    std::lock_guard lock(mutex_);
    if (listenerPaused_) return;
    for (Voice& v : voices_) {
        if (v.ended || v.paused) continue;
        Move(v, realSeconds * v.clip->frequency() * static_cast<double>(v.pitch));
    }
}

void AudioMixerSystem::Move(Voice& v, double clipFrames) {
    const double n = v.clip->samples();
    v.position += clipFrames;
    if (v.position < n) return;
    // The remainder keeps the overshoot, so a loop does not drift: with n = 48000, position 49500
    // becomes 1500. An empty clip ends even when looping, as fmod by 0 would give NaN.
    if (v.loop && n > 0.0) {
        v.position = std::fmod(v.position, n);
    } else {
        v.ended = true;
    }
}

// Adds one voice to the buffer, reading the clip at fractional positions and blending the two
// neighbouring frames. The clip must be decoded by now, which StartVoice and SetDevice see to for
// devices that read samples.
void AudioMixerSystem::Render(Voice& v, float* stereo, int frames, float listenerGain) {
    const AudioClip& clip = *v.clip;
    const int n = clip.samples();
    if (n == 0) {
        v.ended = true;
        return;
    }
    const float* data = clip.data().data();
    const int channels = clip.channels();
    // Clip frames per output frame: a 48000 Hz clip on a 44100 Hz output at pitch 1 steps about
    // 1.088.
    const double step = static_cast<double>(clip.frequency()) / outputFrequency_ * static_cast<double>(v.pitch);
    const float gain = v.gain * listenerGain;
    const float rate = static_cast<float>(outputFrequency_);
    // The filter remembers the cut-off as it was requested, before clamping, so it can be compared
    // with the voice's target here.
    const float fromCutoff = v.filter.cutoff();
    const bool glide = v.filtered && (fromCutoff != v.cutoff || v.filter.resonanceQ() != v.resonanceQ);

    for (int done = 0; done < frames && !v.ended;) {
        const int count = std::min(kFilterBlock, frames - done);
        if (glide) {
            // Measured at the block's end, so the last block reaches the target. From 5000 to 1000
            // Hz over 512 frames, the first block has t = 0.0625 and gets 4750 Hz. Resonance is
            // not blended; it takes its new value in the first block.
            float t = static_cast<float>(done + count) / static_cast<float>(frames);
            v.filter.SetLowPass(fromCutoff + (v.cutoff - fromCutoff) * t, v.resonanceQ, rate);
        }
        for (int k = 0; k < count; ++k) {
            // Checked before each read, since a step may jump past the last frame. Ending here
            // leaves the rest of the buffer as the other voices made it.
            if (v.position >= n) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                v.position = std::fmod(v.position, static_cast<double>(n));
            }
            const int i0 = static_cast<int>(v.position);
            const float frac = static_cast<float>(v.position - i0);
            // The last frame blends into frame 0 when looping, for a seamless join, and into
            // itself otherwise, so nothing is read past the end.
            const int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
            const float* a = data + static_cast<size_t>(i0) * static_cast<size_t>(channels);
            const float* b = data + static_cast<size_t>(i1) * static_cast<size_t>(channels);
            float left = a[0] + (b[0] - a[0]) * frac;
            float right = channels == 2 ? a[1] + (b[1] - a[1]) * frac : left;
            // Filtering comes before the gain, so a muted voice keeps its filter state running.
            if (v.filtered) v.filter.Process(left, right);
            float* out = stereo + 2 * static_cast<size_t>(done + k);
            out[0] += left * gain;
            out[1] += right * gain;
            v.position += step;
        }
        done += count;
    }
    // The final step may have crossed the end after the last check. Settling it now lets
    // IsVoiceActive report the end without waiting for another buffer.
    if (!v.ended && v.position >= n) {
        if (v.loop) {
            v.position = std::fmod(v.position, static_cast<double>(n));
        } else {
            v.ended = true;
        }
    }
}

// Volume 0.5 with scale 0.8 gives gain 0.4; only the volume is capped at 1, not the scale.
// One-shots ignore the source's loop flag, or they would repeat along with its clip.
void AudioMixerSystem::Sync(Voice& v, const AudioSource& source) {
    v.gain = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * v.volumeScale;
    v.pitch = std::clamp(source.pitch, 0.0f, 3.0f);
    v.loop = !v.oneShot && source.loop;
    const AudioLowPassFilter* filter = source.GetComponent<AudioLowPassFilter>();
    const bool filtered = filter && filter->enabled();
    if (filtered) {
        v.cutoff = filter->cutoffFrequency;
        v.resonanceQ = filter->lowpassResonanceQ;
        if (!v.filtered) {
            // A filter that appears starts at its value; only changes glide.
            v.filter.Reset();
            v.filter.SetLowPass(v.cutoff, v.resonanceQ, static_cast<float>(outputFrequency_));
        }
    }
    // Set last, because the test above needs the value from the previous sync to notice a filter
    // that has just appeared.
    v.filtered = filtered;
}

void AudioMixerSystem::SyncSources() {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [this](Voice& v) {
        const AudioSource* source = v.source.Get();
        if (v.ended || !source) return true;
        Sync(v, *source);
        return false;
    });
}

float AudioMixerSystem::listenerVolume() const {
    std::lock_guard lock(mutex_);
    return listenerVolume_;
}

void AudioMixerSystem::SetListenerVolume(float value) {
    std::lock_guard lock(mutex_);
    listenerVolume_ = std::clamp(value, 0.0f, 1.0f);
}

bool AudioMixerSystem::listenerPaused() const {
    std::lock_guard lock(mutex_);
    return listenerPaused_;
}

void AudioMixerSystem::SetListenerPaused(bool value) {
    std::lock_guard lock(mutex_);
    listenerPaused_ = value;
}

// Ended voices may still sit in the list until the next sync, so they are left out of the count.
int AudioMixerSystem::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

AudioMixerSystem::VoiceId AudioMixerSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                                                       float volumeScale, double startSeconds, bool oneShot) {
    assert(clip && "StartVoice needs a clip");
    // The first play through a real output decodes the clip here, on the main thread, not on
    // the device's; a device that only keeps time never needs the samples.
    if (device_->readsSamples()) clip->Decode();
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // 0 means no voice
    v.source = Handle<AudioSource>(&source);
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    const double n = clip->samples();
    // Clamped to the last frame, so a start at or past the end still begins on a valid frame. The
    // inner max keeps the upper bound from going below 0 for an empty clip.
    v.position = std::clamp(startSeconds * clip->frequency(), 0.0, std::max(0.0, n - 1.0));
    v.clip = std::move(clip);
    // Synced before it joins the list, so its first block already has the right gain, pitch and
    // filter.
    Sync(v, source);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixerSystem::StopVoice(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

// Also catches one-shots, whose ids the source does not keep.
void AudioMixerSystem::StopSourceVoices(const AudioSource& source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&source](const Voice& v) { return v.source.Get() == &source; });
}

void AudioMixerSystem::SetVoicePaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindVoice(id)) v->paused = paused;
}

bool AudioMixerSystem::IsVoiceActive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = FindVoice(id);
    return v && !v->ended;
}

double AudioMixerSystem::VoiceTime(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = FindVoice(id);
    if (!v || v->ended) return 0.0;
    return v->position / v->clip->frequency();
}

void AudioMixerSystem::SetVoiceTime(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindVoice(id)) {
        const double n = v->clip->samples();
        v->position = std::clamp(seconds * v->clip->frequency(), 0.0, std::max(0.0, n - 1.0));
    }
}

// Null for an id that was stopped or already cleaned up. The pointer goes into voices_, so it
// holds only while the caller keeps the lock and adds or erases nothing.
AudioMixerSystem::Voice* AudioMixerSystem::FindVoice(VoiceId id) {
    for (Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

const AudioMixerSystem::Voice* AudioMixerSystem::FindVoice(VoiceId id) const {
    for (const Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

}  // namespace engine
