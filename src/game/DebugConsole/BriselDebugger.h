#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/DebugConsole/DebugMembers.h"

namespace game {

class DebuggerWrapperView;

// The testers' actions. One instance outlives every scene load; a second one removes its own
// object as it is created. The console and the pinned buttons call the actions by name.
class BriselDebugger final : public engine::Component {
public:
    BriselDebugger();

    static BriselDebugger* I;

    // The wrapper the last action went through; refreshed from the live context at each call,
    // since each visit of the main scene has a wrapper of its own.
    engine::Handle<DebuggerWrapperView> wrapperView;

    void Awake() override;
    void OnDestroy() override;

    const DebugMemberTable& Members() const { return members_; }
    // Runs the action of that name; an unknown name is logged.
    void Call(std::string_view name);

    void WinLevel();
    void LoseLevel();
    void Add10XP();
    void Add100XP();
    void Add1000XP();
    void MovePinnedButtonsToTop();
    void MovePinnedButtonsToBottom();
    void MovePinnedButtonsToLeft();
    void MovePinnedButtonsToRight();
    void CopyLogs();
    // Every stored key goes, the pinned strip empties and the game restarts through the loading
    // scene, so no live service of this visit writes the old progress back.
    void ClearSaves();
    void ShakeCamera();

private:
    // The live wrapper, or nullptr after a warning naming the action.
    DebuggerWrapperView* Wrapper(std::string_view action);

    DebugMemberTable members_;
};

}  // namespace game
