/*
 * Holds a list of clips and a play head, and turns them into poses on the child objects. Clips
 * enter through the list calls or as JSON, and a play call picks the current one. Each Advance
 * then moves time_ and writes the sampled pose through targets_. That binding covers the whole
 * list, so switching clips needs no new one, but changing the list resets it.
 */
#include "engine/anim/MeshAnimationPlayer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationJson.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

void MeshAnimationPlayer::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    clips_.push_back(std::move(clip));
    targets_.Reset();  // bound again, with the new clip's targets, on the next pose
}

void MeshAnimationPlayer::SetClips(std::vector<std::shared_ptr<AnimationClip>> clips) {
    // Find and WritePose use entries unchecked, so no null may reach clips_.
    std::erase(clips, nullptr);
    clips_ = std::move(clips);
    current_ = nullptr;
    playing_ = false;
    time_ = 0.0f;
    targets_.Reset();
}

bool MeshAnimationPlayer::LoadClips(std::string_view jsonText, std::string_view source) {
    Json doc;
    std::string notJson;
    if (!ParseJson(jsonText, source, JsonLimits::Asset(), doc, notJson)) {
        Log::Error(notJson);
        return false;
    }
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) {
        Log::Error(fmt::format("{}: /: expected an object with a \"clips\" array", source));
        return false;
    }
    // Parsed clips wait here until all have succeeded, so a fault in the third leaves clips_
    // without the first two.
    std::vector<std::shared_ptr<AnimationClip>> parsed;
    const Json& clips = doc["clips"];
    for (size_t i = 0; i < clips.size(); ++i) {
        std::string error;
        auto clip = ParseAnimationClip(clips[i], source, error, fmt::format("/clips/{}", i));
        if (!clip) {
            Log::Error(error);
            return false;
        }
        parsed.push_back(std::move(clip));
    }
    for (auto& c : parsed) AddClip(std::move(c));
    return true;
}

// With duplicate names the earliest added clip wins.
std::shared_ptr<AnimationClip> MeshAnimationPlayer::Find(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name == name) return c;
    }
    return nullptr;
}

std::string_view MeshAnimationPlayer::currentClipName() const {
    return current_ ? std::string_view(current_->name) : std::string_view();
}

void MeshAnimationPlayer::Play() {
    // Stop keeps current_, so a later Play resumes that clip, not the default. A defaultClip that
    // matches nothing gives the warning, with no fallback to the first clip.
    if (!current_) {
        current_ = defaultClip.empty() ? (clips_.empty() ? nullptr : clips_.front()) : Find(defaultClip);
        time_ = 0.0f;
        if (!current_) {
            Log::Warning(fmt::format("MeshAnimationPlayer on '{}': no clip to play", gameObject().name));
            return;
        }
    }
    if (!current_->loop && time_ >= current_->length()) time_ = 0.0f;
    playing_ = true;
}

bool MeshAnimationPlayer::Play(std::string_view clipName) {
    // A failed lookup returns before any state changes, so whatever was playing carries on.
    auto clip = Find(clipName);
    if (!clip) {
        Log::Warning(fmt::format("MeshAnimationPlayer on '{}': no clip '{}'", gameObject().name, clipName));
        return false;
    }
    current_ = std::move(clip);
    time_ = 0.0f;
    playing_ = true;
    return true;
}

void MeshAnimationPlayer::Pause() { playing_ = false; }

// Writes no pose: the model stays as it was until the next Advance while playing.
void MeshAnimationPlayer::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void MeshAnimationPlayer::Advance(float seconds) {
    if (!playing_ || !current_) return;
    // A negative speed holds time still instead of running backwards.
    time_ += std::max(seconds * speed, 0.0f);
    float len = current_->length();
    // With length 2, time 1.9 and a step of 0.2, time_ is clamped from 2.1 to 2, so the last pose
    // is exact. Left at the end, it makes the next Play rewind.
    if (!current_->loop && time_ >= len) {
        time_ = len;
        WritePose();
        playing_ = false;
        return;
    }
    // Wrapped as it goes, so a unit idling for an hour keeps full float precision.
    if (current_->loop && len > 0.0f) time_ = math::Repeat(time_, len);
    WritePose();
}

void MeshAnimationPlayer::WritePose() {
    if (!targets_.bound()) {
        std::vector<const AnimationClip*> clips;
        for (const auto& c : clips_) clips.push_back(c.get());
        targets_.Bind(transform(), clips, fmt::format("MeshAnimationPlayer on '{}'", gameObject().name));
    }
    targets_.Clear(pose_);
    targets_.Sample(*current_, AnimationTargets::ClipTime(*current_, time_), pose_);
    targets_.Apply(pose_);
}

void MeshAnimationPlayer::Start() {
    if (playOnStart && !playing_) Play();
}

void MeshAnimationPlayer::OnEnable() { Engine::Current().system<AnimationSystem>().Add(*this); }

void MeshAnimationPlayer::OnDisable() {
    if (system_) system_->Remove(*this);
}

// Repeats the removal so the system keeps no reference to a destroyed player; system_ is null if
// none ever took it.
MeshAnimationPlayer::~MeshAnimationPlayer() {
    if (system_) system_->Remove(*this);
}

}  // namespace engine
