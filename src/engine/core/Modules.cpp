#include "engine/core/Modules.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonPrefab.h"

namespace engine {

void RegisterBuiltinModules(Engine& engine) {
    RegisterTemplateLoader(engine.resources());
    RegisterAudioClipLoader(engine.resources());
    RegisterAudioComponents();
}

}  // namespace engine
