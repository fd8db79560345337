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

// Null with `error` set when `value` is not a valid clip: "SOURCE: /json/path: message", `path`
// being where the clip sits in its document ("/clips/2"; "" for the document itself).
std::shared_ptr<AnimationClip> ParseAnimationClip(const nlohmann::ordered_json& value, std::string_view source,
                                                  std::string& error, std::string_view path = {});
// The controller document (see AnimatorController::FromJson); null with `error` set as above,
// including the faults that AnimatorController::Validate finds (at the path "/").
std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::ordered_json& value, std::string_view source,
                                                            std::string& error);

}  // namespace engine
