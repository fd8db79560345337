/*
 * Runs the registration calls for templates, audio, rendering, animation, UI and physics in a
 * fixed order. Loaders go into the resource system of the engine passed in, whereas the component
 * registrations take no engine at all.
 */
#include "engine/core/Modules.h"

#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonPrefab.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace engine {

void RegisterBuiltinModules(Engine& engine) {
    RegisterTemplateLoader(engine.resources());
    RegisterAudioClipLoader(engine.resources());
    RegisterAudioComponents();
    RegisterRenderAssetLoaders(engine.resources());
    RegisterRenderComponents();
    RegisterAnimationAssetLoaders(engine.resources());
    RegisterAnimationComponents();
    RegisterUiComponents();
    RegisterPhysicsComponents();
}

}  // namespace engine
