#include "game/DebugConsole/BriselDebugger.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/LogsManager.h"
#include "game/Core/SceneType.h"
#include "game/DebugConsole/DebuggerConstants.h"
#include "game/DebugConsole/DebuggerWrapperView.h"
#include "game/DebugConsole/PinnedButtonsLayout.h"

namespace game {

BriselDebugger* BriselDebugger::I = nullptr;

namespace {
// Builds one table entry with its category as the description tag, which is what sorts it onto a
// page of the console.
DebugMethodMember Action(std::string name, std::string_view category, std::function<void()> invoke) {
    return DebugMethodMember{std::move(name), DebugTags{Description{std::string(category)}, {}}, std::move(invoke)};
}
}  // namespace

BriselDebugger::BriselDebugger() {
    using C = DebuggerConstants;
    // The callbacks capture this, so the table must not be used after the component is gone. The
    // names also form the keys that pins are stored under, so renaming an action drops its saved
    // pin.
    members_.methods = {
        Action("WinLevel", C::LevelActions, [this] { WinLevel(); }),
        Action("LoseLevel", C::LevelActions, [this] { LoseLevel(); }),
        Action("Add10XP", C::LevelActions, [this] { Add10XP(); }),
        Action("Add100XP", C::LevelActions, [this] { Add100XP(); }),
        Action("Add1000XP", C::LevelActions, [this] { Add1000XP(); }),
        Action("MovePinnedButtonsToTop", C::Other, [this] { MovePinnedButtonsToTop(); }),
        Action("MovePinnedButtonsToBottom", C::Other, [this] { MovePinnedButtonsToBottom(); }),
        Action("MovePinnedButtonsToLeft", C::Other, [this] { MovePinnedButtonsToLeft(); }),
        Action("MovePinnedButtonsToRight", C::Other, [this] { MovePinnedButtonsToRight(); }),
        Action("CopyLogs", C::CommonActions, [this] { CopyLogs(); }),
        Action("ClearSaves", C::CommonActions, [this] { ClearSaves(); }),
        Action("ShakeCamera", C::CommonActions, [this] { ShakeCamera(); }),
    };
}

void BriselDebugger::Awake() {
    if (I && I != this) {
        engine::Destroy(gameObject());
        return;
    }
    I = this;
    engine::DontDestroyOnLoad(gameObject());
}

void BriselDebugger::OnDestroy() {
    // A duplicate being destroyed must leave the survivor's pointer alone.
    if (I == this) I = nullptr;
}

void BriselDebugger::Call(std::string_view name) {
    if (!members_.Call(name)) engine::Log::Warning("[BriselDebugger] No action named " + std::string(name));
}

DebuggerWrapperView* BriselDebugger::Wrapper(std::string_view action) {
    wrapperView = DebuggerWrapperView::Live();
    if (DebuggerWrapperView* wrapper = wrapperView.Get()) return wrapper;
    engine::Log::Warning("[BriselDebugger] " + std::string(action) + " needs the game running; nothing done");
    return nullptr;
}

void BriselDebugger::WinLevel() {
    if (auto* wrapper = Wrapper("WinLevel")) wrapper->WinLevel();
}
void BriselDebugger::LoseLevel() {
    if (auto* wrapper = Wrapper("LoseLevel")) wrapper->LoseLevel();
}
void BriselDebugger::Add10XP() {
    if (auto* wrapper = Wrapper("Add10XP")) wrapper->Add10XP();
}
void BriselDebugger::Add100XP() {
    if (auto* wrapper = Wrapper("Add100XP")) wrapper->Add100XP();
}
void BriselDebugger::Add1000XP() {
    if (auto* wrapper = Wrapper("Add1000XP")) wrapper->Add1000XP();
}
void BriselDebugger::ShakeCamera() {
    if (auto* wrapper = Wrapper("ShakeCamera")) wrapper->ShakeCamera();
}

void BriselDebugger::MovePinnedButtonsToTop() {
    // With no strip in existence the move is skipped silently, as in the three below.
    if (PinnedButtonsLayout::I) PinnedButtonsLayout::I->RefreshPinSide(PinSide::Top, true);
}
void BriselDebugger::MovePinnedButtonsToBottom() {
    if (PinnedButtonsLayout::I) PinnedButtonsLayout::I->RefreshPinSide(PinSide::Bottom, true);
}
void BriselDebugger::MovePinnedButtonsToLeft() {
    if (PinnedButtonsLayout::I) PinnedButtonsLayout::I->RefreshPinSide(PinSide::Left, true);
}
void BriselDebugger::MovePinnedButtonsToRight() {
    if (PinnedButtonsLayout::I) PinnedButtonsLayout::I->RefreshPinSide(PinSide::Right, true);
}

void BriselDebugger::CopyLogs() { LogsManager::CopyLogs(); }

void BriselDebugger::ClearSaves() {
    engine::KeyValueStore& store = engine::Engine::Current().store();
    store.DeleteAll();
    // Written out before the restart, so the reload finds the old keys already gone.
    store.Save();
    // DeleteAll removes the stored pins; the strip on screen has to be emptied separately.
    if (PinnedButtonsLayout::I) PinnedButtonsLayout::I->Clear();
    wrapperView = DebuggerWrapperView::Live();
    if (DebuggerWrapperView* wrapper = wrapperView.Get()) {
        wrapper->RestartGame();
    } else {
        // With no wrapper there is no running game to restart, so the loading scene is opened
        // directly in place of the loaded ones.
        engine::SceneManager::LoadSceneAsync(ToString(SceneType::LoadingScene), engine::LoadSceneMode::Single);
    }
}

}  // namespace game
