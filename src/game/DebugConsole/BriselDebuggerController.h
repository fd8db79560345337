#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/WeakSelf.h"
#include "engine/ui/UiEvent.h"
#include "game/DebugConsole/CategoryInfo.h"

namespace engine {
class Prefab;
}

namespace game {

class DebugButton;
struct DebugMemberTable;
class PauseManager;

// The console's main component: the category buttons, the page of the chosen category, and
// game time held still while the console is open.
class BriselDebuggerController final : public engine::Component {
public:
    static constexpr std::string_view kSceneName = "BriselDebugScene";
    // Shown on the page until a category is chosen.
    static constexpr std::string_view kChooseCategoryHint = "Choose a category on the left";

    std::shared_ptr<engine::Prefab> fieldItemPrefab;
    std::shared_ptr<engine::Prefab> categoryButtonPrefab;
    std::shared_ptr<engine::Prefab> propertyItemPrefab;
    std::shared_ptr<engine::Prefab> methodButtonPrefab;
    std::shared_ptr<engine::Prefab> returnMethodItemPrefab;
    engine::Handle<engine::GameObject> categoriesParent;
    engine::Handle<engine::GameObject> buttonsParent;
    // The log view, shown for the "Console" category.
    engine::Handle<engine::GameObject> console;

    std::vector<CategoryInfo> categoryInfos;
    std::string currentCategory;
    engine::UiEvent<> UpdateAllReturnMethodItems;
    // Game time was already frozen when the console opened.
    bool dontRestoreTimeScale = false;
    std::map<std::string, std::string> fieldMethodsDictionary;

    // The members shown: the debugger's when left null (tests show tables of their own).
    const DebugMemberTable* members = nullptr;

    // First run: categories, members sorted into them, game time held.
    void Start() override;
    // Game time back as it was when the console opened.
    void OnDestroy() override;

    // Shows the page of a category; an unknown name does nothing.
    void SwitchCategory(const std::string& name);
    // Unloads the console's own scene.
    void Exit();

    const CategoryInfo* FindCategory(std::string_view name) const;

private:
    CategoryInfo* FindCategoryInfo(std::string_view name);
    void CollectMembers();
    void ClearPage();
    template <class Item>
    Item* Spawn(const std::shared_ptr<engine::Prefab>& prefab, engine::GameObject& parent);
    void OnActionPinChanged(const std::string& name, bool isPinned);
    void HoldGameTime();
    void RestoreGameTime();

    void ShowChosenCategory();

    // The category buttons, so the chosen one can stand out.
    std::vector<engine::Handle<DebugButton>> categoryButtons_;
    PauseManager* pauseManager_ = nullptr;
    engine::LifeGuard pauseManagerLife_;
    float scaleAtOpen_ = 1.0f;
    bool started_ = false;
};

}  // namespace game
