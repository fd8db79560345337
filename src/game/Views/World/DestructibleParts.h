#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Config;
class ObjectPart;
class PlayerXPManager;
class ProgressManager;

// What buildings, decor and units share about the parts they are made of.

// Every ObjectPart on `container` and below, hidden ones included (a level is built before it is
// shown). A container that was never set becomes `owner` itself.
std::vector<engine::Handle<ObjectPart>> CollectParts(engine::Handle<engine::GameObject>& container,
                                                     engine::GameObject& owner);

// Parts that keep their material's look: no colour id, white.
void InitUncolouredParts(const std::vector<engine::Handle<ObjectPart>>& parts, const Config* config,
                         PlayerXPManager* playerXPManager, ProgressManager* progressManager, bool partsGivesExp);

// The owner's managers for parts it has initialised already. A level is built while the main
// scene's views are still being registered, so the builder initialises a new object before the
// context injects it; without this its parts would count for no goal and give no experience.
void HandManagersToParts(const std::vector<engine::Handle<ObjectPart>>& parts, const Config* config,
                         PlayerXPManager* playerXPManager, ProgressManager* progressManager);

// A blast on the owner: its own collider goes off (later blasts find only the parts; fetched here
// when the owner has not started yet) and every part that still exists falls under physics.
void LetPartsFall(engine::Handle<engine::Collider>& ownCollider, engine::GameObject& owner,
                  const std::vector<engine::Handle<ObjectPart>>& parts);

}  // namespace game
