#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationTargets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationClip;
class AnimationSystem;

// Plays baked animations of a model made of parts: each clip moves, turns, scales or shows the
// child objects (by path) through keyframes. One clip plays at a time, on game time unless
// updateMode is UnscaledTime; a non-looping clip stops on its last pose. Pausing freezes the
// model in its current pose. Advanced by the AnimationSystem while enabled.
class MeshAnimationPlayer final : public Component {
public:
    std::string defaultClip;  // empty: the first clip
    bool playOnStart = false;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void AddClip(std::shared_ptr<AnimationClip> clip);
    // Replaces every clip (null entries are dropped); the current clip stops.
    void SetClips(std::vector<std::shared_ptr<AnimationClip>> clips);
    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }
    // Reads clips from a JSON document {"clips": [AnimationClip JSON]}; false (with a logged
    // error naming `source`) when it is malformed, in which case no clip is added.
    bool LoadClips(std::string_view jsonText, std::string_view source);

    // Resumes the current clip (from the start if it had ended), or starts the default clip.
    void Play();
    // Starts the named clip from its beginning; false with a warning when there is none.
    bool Play(std::string_view clipName);
    void Pause();
    // Pauses and rewinds to the clip's start.
    void Stop();
    bool isPlaying() const { return playing_; }
    std::string_view currentClipName() const;
    // Seconds into the current clip.
    float time() const { return time_; }

    // Advances by `seconds` (before `speed`) and writes the pose while playing.
    void Advance(float seconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    ~MeshAnimationPlayer() override;

private:
    friend class AnimationSystem;
    std::shared_ptr<AnimationClip> Find(std::string_view name) const;
    void WritePose();

    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::shared_ptr<AnimationClip> current_;
    float time_ = 0.0f;
    bool playing_ = false;
    AnimationTargets targets_;
    AnimationTargets::Pose pose_;
    AnimationSystem* system_ = nullptr;
    int systemSlot_ = -1;
};

}  // namespace engine
