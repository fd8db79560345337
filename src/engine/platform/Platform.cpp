/*
 * Stores the SDK and haptics in a system of the current engine, so every accessor looks them up
 * through Engine::Current() and holds no global of its own.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/platform/DevelopmentPublisherSdk.h"
#include "engine/platform/Haptics.h"

namespace engine {

namespace {
class PlatformSystem final : public EngineSystem {
public:
    std::unique_ptr<PublisherSdk> sdk = std::make_unique<DevelopmentPublisherSdk>();
    Haptics haptics;
};
}  // namespace

PublisherSdk& Platform::sdk() { return *Engine::Current().system<PlatformSystem>().sdk; }

void Platform::SetSdk(std::unique_ptr<PublisherSdk> sdk) {
    // Null puts the development SDK back, which keeps the dereference in sdk() valid.
    if (!sdk) sdk = std::make_unique<DevelopmentPublisherSdk>();
    Engine::Current().system<PlatformSystem>().sdk = std::move(sdk);
}

Haptics& Platform::haptics() { return Engine::Current().system<PlatformSystem>().haptics; }

}  // namespace engine
