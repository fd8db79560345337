/*
 * Builds the console's pages out of a table of members and holds game time while the console is
 * open. Start makes a button per category, sorts the member names into categories and takes the
 * hold on time; pressing a category leads to SwitchCategory, which clears the page and spawns an
 * item per member. A changed field raises UpdateAllReturnMethodItems, on which the result items of
 * the page refresh themselves. Pins go both to the key-value store and to the pinned strip.
 * OnDestroy gives the hold on time back.
 */
#include "game/DebugConsole/BriselDebuggerController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/DebugConsole/BriselDebugger.h"
#include "game/DebugConsole/DebugButton.h"
#include "game/DebugConsole/DebugField.h"
#include "game/DebugConsole/DebugMembers.h"
#include "game/DebugConsole/DebugPropertyItem.h"
#include "game/DebugConsole/DebugReturnMethodItem.h"
#include "game/DebugConsole/DebuggerConstants.h"
#include "game/DebugConsole/DebuggerWrapperView.h"
#include "game/DebugConsole/PinnedButtonsLayout.h"
#include "game/Managers/PauseManager.h"

namespace game {

namespace {
const glm::vec4 kCategoryColour{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kChosenCategoryColour{1.0f, 0.85f, 0.3f, 1.0f};
}  // namespace

void BriselDebuggerController::Start() {
    started_ = true;
    // With no table given and no debugger alive the pointer stays null; the categories still
    // appear, but choosing one gives an empty page, except for the log view.
    if (!members && BriselDebugger::I) members = &BriselDebugger::I->Members();

    categoryInfos.clear();
    for (std::string_view category : DebuggerConstants::All) {
        if (category == DebuggerConstants::Ignore) continue;
        categoryInfos.push_back(CategoryInfo{std::string(category), {}, {}, {}, {}});
        if (auto* parent = categoriesParent.Get()) {
            if (auto* button = Spawn<DebugButton>(categoryButtonPrefab, *parent)) {
                button->withPin = false;
                button->Init(std::string(category), false);
                button->ButtonClicked.AddListener([this](const std::string& name) { SwitchCategory(name); });
                categoryButtons_.emplace_back(button);
            }
        }
    }
    if (auto* parent = categoriesParent.Get()) {
        if (auto* button = Spawn<DebugButton>(categoryButtonPrefab, *parent)) {
            button->withPin = false;
            // Exit is left out of categoryButtons_, so the highlight never touches it.
            button->Init("Exit", false);
            button->ButtonClicked.AddListener([this](const std::string&) { Exit(); });
        }
    }
    CollectMembers();
    if (auto* log = console.Get()) log->SetActive(false);
    // Until a category is chosen the page would be an empty panel.
    if (auto* parent = buttonsParent.Get()) {
        if (auto* hint = Spawn<DebugPropertyItem>(propertyItemPrefab, *parent); hint && hint->text) {
            hint->text->text = std::string(kChooseCategoryHint);
        }
    }
    HoldGameTime();
}

void BriselDebuggerController::ShowChosenCategory() {
    for (const auto& handle : categoryButtons_) {
        DebugButton* button = handle.Get();
        if (!button || !button->buttonText) continue;
        button->buttonText->color = button->ButtonName == currentCategory ? kChosenCategoryColour : kCategoryColour;
    }
}

void BriselDebuggerController::CollectMembers() {
    fieldMethodsDictionary.clear();
    if (!members) return;
    for (const DebugFieldMember& field : members->fields) {
        std::vector<std::string> tags = field.tags.Collect();
        // A field's category may stand anywhere among its tags, and a field without one is left
        // off the pages. The first tag remaining after its removal names the paired method: from
        // "Refresh" followed by a category name, "Refresh" is kept.
        auto it = std::find_if(tags.begin(), tags.end(), [this](const std::string& t) { return FindCategoryInfo(t); });
        if (it == tags.end()) continue;
        FindCategoryInfo(*it)->FieldNames.push_back(field.name);
        tags.erase(it);
        if (!tags.empty()) fieldMethodsDictionary[field.name] = tags.front();
    }
    // A value or action goes by its first tag; one naming no category is not shown.
    auto categoryOf = [this](const DebugTags& tags) -> CategoryInfo* {
        std::vector<std::string> texts = tags.Collect();
        return texts.empty() ? nullptr : FindCategoryInfo(texts.front());
    };
    for (const DebugPropertyMember& property : members->properties) {
        if (CategoryInfo* info = categoryOf(property.tags)) info->PropertyNames.push_back(property.name);
    }
    for (const DebugMethodMember& method : members->methods) {
        if (CategoryInfo* info = categoryOf(method.tags)) info->MethodNames.push_back(method.name);
    }
    for (const DebugReturnMethodMember& method : members->returnMethods) {
        if (CategoryInfo* info = categoryOf(method.tags)) info->ReturnMethodNames.push_back(method.name);
    }
}

// The pointer leads into categoryInfos, so it is valid only until that vector next grows or is
// cleared.
const CategoryInfo* BriselDebuggerController::FindCategory(std::string_view name) const {
    auto it = std::find_if(categoryInfos.begin(), categoryInfos.end(),
                           [&](const CategoryInfo& info) { return info.CategoryName == name; });
    return it == categoryInfos.end() ? nullptr : &*it;
}

CategoryInfo* BriselDebuggerController::FindCategoryInfo(std::string_view name) {
    return const_cast<CategoryInfo*>(std::as_const(*this).FindCategory(name));
}

// Returns null both when the template is missing and when it lacks the component, so callers skip
// that item and go on with the rest.
template <class Item>
Item* BriselDebuggerController::Spawn(const std::shared_ptr<engine::Prefab>& prefab, engine::GameObject& parent) {
    if (!prefab) {
        engine::Log::Warning("[BriselDebuggerController] An item template is missing");
        return nullptr;
    }
    engine::GameObject& object = engine::Instantiate(*prefab, &parent.transform());
    Item* item = object.GetComponent<Item>();
    if (!item) engine::Log::Warning("[BriselDebuggerController] Item template " + object.name + " lacks its component");
    return item;
}

void BriselDebuggerController::ClearPage() {
    // The result items of the old page are about to go, so their refresh listeners go first.
    UpdateAllReturnMethodItems.RemoveAllListeners();
    engine::GameObject* parent = buttonsParent.Get();
    if (!parent) return;
    engine::Transform& transform = parent->transform();
    // Counting down keeps the remaining indexes right even if a child leaves the list at once.
    for (int i = transform.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = transform.GetChild(i)->gameObject();
        // Out of the layout at once, so this frame lays out the new page alone.
        child.SetActive(false);
        engine::Destroy(child);
    }
}

void BriselDebuggerController::SwitchCategory(const std::string& name) {
    const CategoryInfo* found = FindCategory(name);
    if (!found) return;
    const CategoryInfo info = *found;
    currentCategory = name;
    // currentCategory has to be set first, as the highlight compares the button names with it.
    ShowChosenCategory();
    ClearPage();
    if (name == DebuggerConstants::Console) {
        // The log view needs no member table, so this branch comes before the check on members.
        if (auto* log = console.Get()) log->SetActive(true);
        return;
    }
    if (auto* log = console.Get()) log->SetActive(false);
    engine::GameObject* parent = buttonsParent.Get();
    if (!parent || !members) return;

    for (const std::string& field : info.FieldNames) {
        if (auto* item = Spawn<DebugField>(fieldItemPrefab, *parent)) {
            auto method = fieldMethodsDictionary.find(field);
            item->Init(*members, field, method == fieldMethodsDictionary.end() ? std::string() : method->second);
            item->OnValueChanged.AddListener([this] { UpdateAllReturnMethodItems.Invoke(); });
        }
    }
    for (const std::string& property : info.PropertyNames) {
        if (auto* item = Spawn<DebugPropertyItem>(propertyItemPrefab, *parent)) {
            const DebugPropertyMember* member = members->FindProperty(property);
            // The value is read once as the page is built; choosing the category again reads it
            // anew.
            item->Init(property, member && member->read ? member->read() : std::string());
        }
    }
    engine::KeyValueStore& store = engine::Engine::Current().store();
    for (const std::string& method : info.MethodNames) {
        if (auto* item = Spawn<DebugButton>(methodButtonPrefab, *parent)) {
            const std::string key = PinnedButtonsLayout::PinnedKey(method);
            // The key check comes first, so an action that was never pinned counts as unpinned;
            // only a stored 1 means pinned.
            const bool pinned = store.HasKey(key) && store.GetInt(key) == 1;
            // A button without a pin ignores a stored one.
            item->Init(method, pinned && item->withPin);
            item->ButtonClicked.AddListener([this](const std::string& action) { members->Call(action); });
            item->PinnedStatusChanged.AddListener(this, &BriselDebuggerController::OnActionPinChanged);
            // Passes a stored pin on to the strip, since Init only sets the button's own state and
            // raises no event.
            if (item->IsPinned && PinnedButtonsLayout::I) PinnedButtonsLayout::I->PinnedStatusChanged(method, true);
        }
    }
    for (const std::string& method : info.ReturnMethodNames) {
        if (auto* item = Spawn<DebugReturnMethodItem>(returnMethodItemPrefab, *parent)) {
            item->Init(*members, method);
            // A handle rather than a plain pointer, since the item may be destroyed before the
            // event is raised.
            engine::Handle<DebugReturnMethodItem> handle(item);
            UpdateAllReturnMethodItems.AddListener([handle] {
                if (auto* live = handle.Get()) live->Refresh();
            });
        }
    }
}

// Stored as 1 or 0 and saved at once, so the choice outlasts the console; the page reads it back
// through the same key.
void BriselDebuggerController::OnActionPinChanged(const std::string& name, bool isPinned) {
    engine::KeyValueStore& store = engine::Engine::Current().store();
    store.SetInt(PinnedButtonsLayout::PinnedKey(name), isPinned ? 1 : 0);
    store.Save();
    if (PinnedButtonsLayout::I) PinnedButtonsLayout::I->PinnedStatusChanged(name, isPinned);
}

void BriselDebuggerController::Exit() { engine::SceneManager::UnloadSceneAsync(kSceneName); }

// The scale is recorded before anything changes it. Without a pause manager, a console opened at
// 0.5 sets 0 and closing restores 0.5; opened at 0, closing leaves the scale alone.
void BriselDebuggerController::HoldGameTime() {
    const float scale = engine::Time::timeScale();
    dontRestoreTimeScale = scale == 0.0f;
    scaleAtOpen_ = scale;
    DebuggerWrapperView* wrapper = DebuggerWrapperView::Live();
    if (wrapper && wrapper->pauseManager) {
        // The pause manager keeps game time still under the console, even through a pending
        // release, and knows what to go back to.
        pauseManager_ = wrapper->pauseManager;
        // The raw pointer can't show that the manager is gone, so a guard is kept beside it for
        // the release.
        pauseManagerLife_ = pauseManager_->Guard();
        pauseManager_->Hold();
        return;
    }
    engine::Time::SetTimeScale(0.0f);
}

void BriselDebuggerController::RestoreGameTime() {
    if (pauseManager_) {
        // An expired guard means the manager no longer exists, so only the pointer is dropped.
        if (!pauseManagerLife_.expired()) pauseManager_->ReleaseHold();
        pauseManager_ = nullptr;
        return;
    }
    // The engine may already be gone when the console is destroyed, hence the check before setting
    // the scale.
    if (!dontRestoreTimeScale && engine::Engine::CurrentOrNull()) engine::Time::SetTimeScale(scaleAtOpen_);
}

void BriselDebuggerController::OnDestroy() {
    // If the object is destroyed before Start ran, no hold was taken and there is nothing to give
    // back.
    if (started_) RestoreGameTime();
    UpdateAllReturnMethodItems.RemoveAllListeners();
}

}  // namespace game
