#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AsyncOperation;
class Button;
}  // namespace engine

namespace game {

// The testers' way into the console: a small see-through button at the right edge of the safe
// area, and F1 on a desktop. It outlives every scene load; a second one removes its own object.
class DebugPanelTrigger final : public engine::Component {
public:
    static DebugPanelTrigger* I;

    engine::Handle<engine::Button> button;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The open request: loads the console's scene additively, unless it is loaded or on its way
    // (then the request is refused with a warning). True when a load was started.
    bool RequestOpen();

private:
    std::weak_ptr<engine::AsyncOperation> loading_;
};

}  // namespace game
