/*
 * Reads the clocks of whichever engine is current at the moment of the call, so nothing is cached
 * here. The float getters narrow clocks kept as double, and lose precision as the run gets longer.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
// Inside a fixed step this gives the step length, not the frame's real delta.
float Time::unscaledDeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
double Time::timeAsDouble() { return T().time; }
double Time::realtimeAsDouble() { return T().realtime; }
int Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = std::clamp(scale, 0.0f, 100.0f); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }

}  // namespace engine
