#pragma once

namespace engine {

// Second-order low-pass (the audio EQ cookbook's), one state per stereo channel. The cut-off may
// change between blocks: only the coefficients change, the state carries on, so moving it while
// a sound plays does not click.
class BiquadFilter {
public:
    void SetLowPass(float cutoffHz, float resonanceQ, float sampleRate);
    // Filters one stereo frame in place.
    void Process(float& left, float& right) {
        left = Step(left, state_[0]);
        right = Step(right, state_[1]);
    }
    void Reset() { state_[0] = state_[1] = {}; }

    float cutoff() const { return cutoff_; }
    float resonanceQ() const { return q_; }

private:
    struct State {
        float z1 = 0.0f;
        float z2 = 0.0f;
    };
    // Transposed direct form II.
    float Step(float x, State& s) const {
        float y = b0_ * x + s.z1;
        s.z1 = b1_ * x - a1_ * y + s.z2;
        s.z2 = b2_ * x - a2_ * y;
        return y;
    }

    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float cutoff_ = 0.0f;
    float q_ = 0.0f;
    State state_[2];
};

}  // namespace engine
