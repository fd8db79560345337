/*
 * Keeps a strip of buttons for pinned actions and remembers its side between runs. Start restores
 * the side and then the pins from the key-value store. PinnedStatusChanged adds or removes a
 * button in the current layout group, and RefreshPinSide moves the buttons to another group. A
 * press is passed by name to the current BriselDebugger, while an unpin press also deletes the
 * stored key.
 */
#include "game/DebugConsole/PinnedButtonsLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/DebugConsole/BriselDebugger.h"
#include "game/DebugConsole/DebugPinnedButton.h"

namespace game {

PinnedButtonsLayout* PinnedButtonsLayout::I = nullptr;

// For an action named RestartGame the key is IS_PINNED_RestartGame, so renaming an action loses
// its stored pin.
std::string PinnedButtonsLayout::PinnedKey(std::string_view methodName) {
    return std::string(kPinnedKeyPrefix) + std::string(methodName);
}

void PinnedButtonsLayout::Awake() {
    if (I && I != this) {
        engine::Destroy(gameObject());
        return;
    }
    I = this;
    engine::DontDestroyOnLoad(gameObject());
}

void PinnedButtonsLayout::OnDestroy() {
    if (I == this) I = nullptr;
}

void PinnedButtonsLayout::Start() {
    engine::KeyValueStore& store = engine::Engine::Current().store();
    PinSide stored = PinSide::Left;
    if (!Parse(store.GetString(kSideKey), stored)) stored = PinSide::Left;
    // Must come before the pins are restored: it sets currentLayoutGroup, without which
    // PinnedStatusChanged only logs a warning. Nothing is saved, as the side was just read from
    // the store.
    RefreshPinSide(stored, false);
    if (!BriselDebugger::I) return;
    for (const std::string& name : BriselDebugger::I->Members().TaggedMethodNames()) {
        // Only a stored 1 counts as pinned. The names come from TaggedMethodNames, so a pin of an
        // untagged or value-returning action isn't restored.
        if (store.HasKey(PinnedKey(name)) && store.GetInt(PinnedKey(name)) == 1) PinnedStatusChanged(name, true);
    }
}

void PinnedButtonsLayout::RefreshPinSide(PinSide direction, bool save) {
    side_ = direction;
    engine::LayoutGroup* group = nullptr;
    // Left and right share the vertical group, top and bottom the horizontal one. Switching within
    // a pair only changes the alignment, while switching between pairs also moves the buttons to
    // another parent.
    if (direction == PinSide::Left || direction == PinSide::Right) {
        group = verticalLayout.Get();
        if (group) {
            group->childAlignment =
                direction == PinSide::Left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
        }
    } else {
        group = horizontalLayout.Get();
        if (group) {
            group->childAlignment =
                direction == PinSide::Top ? engine::TextAnchor::UpperCenter : engine::TextAnchor::LowerCenter;
        }
    }
    currentLayoutGroup = group;
    // With no group for this side the buttons stay under their old parent, and new pins are
    // refused until a side with a group is chosen.
    if (group) {
        for (const auto& handle : pinnedButtons) {
            if (auto* pinned = handle.Get()) pinned->transform().SetParent(&group->transform(), false);
        }
    }
    if (save) {
        engine::KeyValueStore& store = engine::Engine::Current().store();
        store.SetString(kSideKey, ToString(direction));
        store.Save();
    }
}

DebugPinnedButton* PinnedButtonsLayout::Find(std::string_view methodName) const {
    for (const auto& handle : pinnedButtons) {
        if (auto* pinned = handle.Get(); pinned && pinned->ButtonName == methodName) return pinned;
    }
    return nullptr;
}

// Asking for the state a button already has does nothing, so a repeated pin makes no second
// button. The store isn't touched here; a caller that wants the pin remembered must write the key
// itself.
void PinnedButtonsLayout::PinnedStatusChanged(const std::string& methodName, bool isPinned) {
    DebugPinnedButton* existing = Find(methodName);
    if (isPinned && !existing) {
        if (!pinnedButtonPrefab || !currentLayoutGroup) {
            engine::Log::Warning("[PinnedButtonsLayout] No pinned button template or layout group; " + methodName +
                                 " not pinned");
            return;
        }
        engine::GameObject& object = engine::Instantiate(*pinnedButtonPrefab, &currentLayoutGroup->transform());
        object.name = methodName;
        DebugPinnedButton* pinned = object.GetComponent<DebugPinnedButton>();
        // A template without the component still gives a tracked button, but its label and button
        // handles are unset, so Init attaches no listeners to them.
        if (!pinned) pinned = &object.AddComponent<DebugPinnedButton>();
        pinned->Init(methodName);
        pinned->ButtonClicked.AddListener(this, &PinnedButtonsLayout::OnPinnedClicked);
        pinned->OnUnpinClicked.AddListener(this, &PinnedButtonsLayout::UnpinButton);
        pinnedButtons.emplace_back(pinned);
    } else if (!isPinned && existing) {
        // Taken off the list before the object is destroyed, so Find no longer returns it and the
        // same action can be pinned again at once.
        std::erase_if(pinnedButtons, [existing](const auto& handle) { return handle.Get() == existing; });
        engine::Destroy(existing->gameObject());
    }
}

void PinnedButtonsLayout::UnpinButton(const std::string& methodName) {
    engine::KeyValueStore& store = engine::Engine::Current().store();
    store.DeleteKey(PinnedKey(methodName));
    store.Save();
    PinnedStatusChanged(methodName, false);
}

void PinnedButtonsLayout::Clear() {
    for (const auto& handle : pinnedButtons) {
        if (auto* pinned = handle.Get()) engine::Destroy(pinned->gameObject());
    }
    pinnedButtons.clear();
    // Goes back to the default side without saving, so the side key isn't written again into a
    // store that was just cleared.
    RefreshPinSide(PinSide::Left, false);
}

void PinnedButtonsLayout::OnPinnedClicked(const std::string& methodName) {
    // Looked up now: the debugger of the moment, not the one the button was made under.
    if (BriselDebugger::I) {
        BriselDebugger::I->Call(methodName);
    } else {
        engine::Log::Warning("[PinnedButtonsLayout] No debugger for " + methodName + "; nothing done");
    }
}

}  // namespace game
