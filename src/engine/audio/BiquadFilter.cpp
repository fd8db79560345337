#include "engine/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BiquadFilter::SetLowPass(float cutoffHz, float resonanceQ, float sampleRate) {
    // Past about 0.45 of the rate the cookbook's low-pass turns unstable; below 10 Hz it is silence.
    float f = std::clamp(cutoffHz, 10.0f, 0.45f * sampleRate);
    float q = std::clamp(resonanceQ, 0.1f, 10.0f);
    cutoff_ = cutoffHz;
    q_ = resonanceQ;
    double w0 = 2.0 * 3.14159265358979323846 * static_cast<double>(f) / static_cast<double>(sampleRate);
    double cosW = std::cos(w0);
    double alpha = std::sin(w0) / (2.0 * static_cast<double>(q));
    double a0 = 1.0 + alpha;
    b0_ = static_cast<float>((1.0 - cosW) / 2.0 / a0);
    b1_ = static_cast<float>((1.0 - cosW) / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2.0 * cosW / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

}  // namespace engine
