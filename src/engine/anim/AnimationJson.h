#pragma once

// Reading animation assets from an already parsed JSON document, for code that reads larger
// documents (object templates). Include only from .cpp files.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnimationClip;
class AnimatorController;

// Null with `error` set (a sentence naming the faulty member) when `value` is not a valid clip.
std::shared_ptr<AnimationClip> ParseAnimationClip(const nlohmann::ordered_json& value, std::string& error);
// The controller document (see AnimatorController::FromJson); null with `error` set, including
// the faults that AnimatorController::Validate finds.
std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::ordered_json& value, std::string& error);

}  // namespace engine
