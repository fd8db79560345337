/*
 * Connects the animation types to the engine's asset loading and component templates. One loader
 * serves both kinds of asset and decides by the document's content which parser to run; the
 * registrations name the component fields that a template may set.
 */
#include "engine/anim/AnimationModule.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationJson.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

// A top-level "states" member selects the controller parser. Everything else, even a document that
// is not an object, goes to the clip parser, whose error is then logged. Each failure logs once
// and returns null.
std::shared_ptr<Asset> LoadAnimation(const std::filesystem::path& file, std::string_view path) {
    Json doc;
    std::string error;
    if (!ReadJsonFile(file, file.string(), JsonLimits::Asset(), doc, error)) {
        Log::Error(error);
        return nullptr;
    }
    if (doc.is_object() && doc.contains("states")) {
        auto controller = ParseAnimatorController(doc, file.string(), error);
        if (controller) {
            // A controller's name is optional in its file, so the asset path stands in for it.
            // Clips need no such step, as their parser requires a name.
            if (controller->name.empty()) controller->name = std::string(path);
            return controller;
        }
        Log::Error(error);
        return nullptr;
    }
    auto clip = ParseAnimationClip(doc, file.string(), error);
    if (!clip) Log::Error(error);
    return clip;
}

}  // namespace

void RegisterAnimationAssetLoaders(ResourceSystem& resources) {
    resources.AddFileKind("animation", {"anim", {".json"}, false, LoadAnimation});
}

void RegisterAnimationComponents() {
    // "controller" is registered with its setter as well as the member, as is "clips" below; the
    // other fields are plain members.
    ComponentRegistry::Register<Animator>("Animator")
        .Field("controller", &Animator::controller, &Animator::SetController)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    ComponentRegistry::Register<MeshAnimationPlayer>("MeshAnimationPlayer")
        .Field("clips", &MeshAnimationPlayer::clips, &MeshAnimationPlayer::SetClips)
        .Field("defaultClip", &MeshAnimationPlayer::defaultClip)
        .Field("playOnStart", &MeshAnimationPlayer::playOnStart)
        .Field("speed", &MeshAnimationPlayer::speed)
        .Field("updateMode", &MeshAnimationPlayer::updateMode);
}

}  // namespace engine
