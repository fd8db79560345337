/*
 * Keeps each switch as the integer 1 or 0 in the engine's key-value store. Reading works without a
 * running engine and then reports on; Store needs one.
 */
#include "game/Managers/GameSettings.h"

#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

bool GameSettings::IsOn(std::string_view key) {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    // Any stored value other than 0 counts as on.
    return !running || running->store().GetInt(key, 1) != 0;
}

void GameSettings::Store(std::string_view key, bool on) {
    engine::KeyValueStore& store = engine::Engine::Current().store();
    store.SetInt(key, on ? 1 : 0);
    store.Save();
}

void GameSettings::ApplyVibration() { engine::Platform::haptics().enabled = IsOn(KEY_VIBRATION); }

}  // namespace game
