#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;
class MeshAnimationPlayer;
class ResourceSystem;

// Advances every enabled Animator and MeshAnimationPlayer once per frame, in the after-update
// phase (after Update and routines, after tweens, before LateUpdate), each on its own clock.
// Components add and remove themselves on enable and disable; one that is disabled during the
// pass (an animated active flag) is skipped, one enabled during it starts next frame.
// Creating it installs the animation asset loaders (RegisterAnimationAssetLoaders).
class AnimationSystem final : public EngineSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    int order() const override { return 100; }
    void OnAfterUpdate() override;

    void Add(Animator& a);
    void Remove(Animator& a);
    void Add(MeshAnimationPlayer& p);
    void Remove(MeshAnimationPlayer& p);
    size_t animatorCount() const;
    size_t playerCount() const;

private:
    template <class T>
    struct Slots {
        std::vector<T*> items;  // null where removed during a pass
        bool holes = false;
    };
    template <class T>
    static void Compact(Slots<T>& slots);

    Slots<Animator> animators_;
    Slots<MeshAnimationPlayer> players_;
};

}  // namespace engine
