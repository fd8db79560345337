#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where the player hears from (on the camera). The mix is not positional, so the component only
// marks the ear; the master volume and pause belong to the current engine's mixer and are set
// through the statics here.
class AudioListener final : public Component {
public:
    bool WantsUpdates() const override { return false; }

    // Master volume in [0, 1], 1 at start.
    static float volume();
    static void SetVolume(float value);
    // While paused every source is silent and stands still.
    static bool pause();
    static void SetPause(bool value);
};

}  // namespace engine
