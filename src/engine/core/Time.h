#pragma once

namespace engine {

// The engine's clocks for the current frame. Owned by Engine; read through Time.
struct TimeState {
    double time = 0.0;          // game time: sum of scaled deltas
    double unscaledTime = 0.0;  // sum of real deltas
    double realtime = 0.0;      // real time since the engine started
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // A long hitch is not replayed in full: one frame advances game time by at most this much.
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

// Static facade over the current engine's clocks. Seconds throughout.
class Time {
public:
    // Game seconds of this frame (real delta × timeScale); fixedDeltaTime inside FixedUpdate.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double timeAsDouble();
    static double realtimeAsDouble();
    static int frameCount();
    static float timeScale();
    // Clamped to [0, 100].
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
};

}  // namespace engine
