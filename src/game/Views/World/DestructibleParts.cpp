/*
 * Shared steps for objects built of ObjectParts: gather the parts, initialise them or hand them
 * managers later, and wake them when a blast hits. The functions keep no state; the caller owns
 * the list of handles and passes it in each time. Each loop tests every handle, because a part may
 * be gone since it was collected.
 */
#include "game/Views/World/DestructibleParts.h"

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Views/World/ObjectPart.h"

namespace game {

std::vector<engine::Handle<ObjectPart>> CollectParts(engine::Handle<engine::GameObject>& container,
                                                     engine::GameObject& owner) {
    // Written through the reference, so the caller's own field names the container from then on.
    if (!container) container = &owner;
    std::vector<engine::Handle<ObjectPart>> parts;
    for (ObjectPart* part : container->GetComponentsInChildren<ObjectPart>(true)) parts.emplace_back(part);
    return parts;
}

void InitUncolouredParts(const std::vector<engine::Handle<ObjectPart>>& parts, const Config* config,
                         PlayerXPManager* playerXPManager, ProgressManager* progressManager, bool partsGivesExp) {
    for (const engine::Handle<ObjectPart>& part : parts) {
        if (part) part->Init(std::string(), glm::vec4(1.0f), config, playerXPManager, progressManager, partsGivesExp);
    }
}

void HandManagersToParts(const std::vector<engine::Handle<ObjectPart>>& parts, const Config* config,
                         PlayerXPManager* playerXPManager, ProgressManager* progressManager) {
    for (const engine::Handle<ObjectPart>& part : parts) {
        if (part) part->SetManagers(config, playerXPManager, progressManager);
    }
}

void LetPartsFall(engine::Handle<engine::Collider>& ownCollider, engine::GameObject& owner,
                  const std::vector<engine::Handle<ObjectPart>>& parts) {
    // Stored in the caller's handle, so a collider found once is not searched for again.
    if (!ownCollider) ownCollider = owner.GetComponent<engine::Collider>();
    if (ownCollider) ownCollider->SetEnabled(false);
    for (const engine::Handle<ObjectPart>& part : parts) {
        if (part) part->WakeUp();
    }
}

}  // namespace game
