#pragma once

namespace engine {

class ResourceSystem;

// Declares Animator and MeshAnimationPlayer to the ComponentRegistry. Template fields (JSON):
//   Animator             "controller": "anim/<name>", "updateMode": "Normal"|"UnscaledTime",
//                        "speed", "keepStateOnDisable"
//   MeshAnimationPlayer  "clips": ["anim/<clip>", ...], "defaultClip", "playOnStart", "speed",
//                        "updateMode"
// Safe to call more than once.
void RegisterAnimationComponents();

// Adds the loader through which Resources finds "anim/<name>" in anim/<name>.json: a document
// with "states" is an AnimatorController (see AnimatorController::FromJson), any other one an
// AnimationClip (see AnimationClip::FromJson). A missing file yields null without a log line; a
// malformed one logs its fault. Safe to call more than once.
void RegisterAnimationAssetLoaders(ResourceSystem& resources);

}  // namespace engine
