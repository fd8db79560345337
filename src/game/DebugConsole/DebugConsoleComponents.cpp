/*
 * Connects the debug console to the engine in two steps. RegisterDebugConsole gives the component
 * registry a name and a field list for each console component, then ties the console's scene name
 * to a function that fills that scene from a template. BuildDebugConsoleObjects creates the
 * objects that belong to the main scene: two are made directly in code, and the pinned strip and
 * the trigger come from templates. Templates are loaded by path through one helper, which logs a
 * missing one and lets the rest carry on.
 */
#include "game/DebugConsole/DebugConsoleComponents.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/DebugConsole/BriselDebugger.h"
#include "game/DebugConsole/BriselDebuggerController.h"
#include "game/DebugConsole/DebugButton.h"
#include "game/DebugConsole/DebugField.h"
#include "game/DebugConsole/DebugLogView.h"
#include "game/DebugConsole/DebugPanelTrigger.h"
#include "game/DebugConsole/DebugPinnedButton.h"
#include "game/DebugConsole/DebugPropertyItem.h"
#include "game/DebugConsole/DebugReturnMethodItem.h"
#include "game/DebugConsole/DebuggerWrapperView.h"
#include "game/DebugConsole/PinnedButtonsLayout.h"
#include "game/Views/UI/ButtonClickSound.h"

namespace game {

namespace {

constexpr const char* kConsoleTemplate = "Prefabs/UI/Debug/BriselDebugScene";
constexpr const char* kStripTemplate = "Prefabs/UI/Debug/PinnedButtonsLayout";
constexpr const char* kTriggerTemplate = "Prefabs/UI/Debug/DebugPanelTrigger";

// An instance of a console template, or nullptr after an error naming it.
engine::GameObject* InstantiateTemplate(const char* path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        // The path goes into the message because three templates share this helper, and the two
        // calls at the end of the file ignore the nullptr it returns.
        engine::Log::Error(std::string("[DebugConsole] Missing template ") + path);
        return nullptr;
    }
    return &engine::Instantiate(*prefab);
}

// Runs as the builder of the console's scene and doesn't use the scene argument. When the template
// is missing it adds nothing, and the helper has already logged the error.
void BuildConsoleScene(engine::Scene /*scene*/) {
    if (engine::GameObject* root = InstantiateTemplate(kConsoleTemplate)) {
        root->name = std::string(BriselDebuggerController::kSceneName);
    }
}

}  // namespace

void RegisterDebugConsole() {
    RegisterButtonClickSound();
    // The quoted names are plain strings, independent of the C++ identifiers. Renaming a member
    // leaves its string as it was, and changing a string changes what the registry knows the field
    // by.
    engine::ComponentRegistry::Register<BriselDebuggerController>("BriselDebuggerController")
        .Field("fieldItemPrefab", &BriselDebuggerController::fieldItemPrefab)
        .Field("categoryButtonPrefab", &BriselDebuggerController::categoryButtonPrefab)
        .Field("propertyItemPrefab", &BriselDebuggerController::propertyItemPrefab)
        .Field("methodButtonPrefab", &BriselDebuggerController::methodButtonPrefab)
        .Field("returnMethodItemPrefab", &BriselDebuggerController::returnMethodItemPrefab)
        .Field("categoriesParent", &BriselDebuggerController::categoriesParent)
        .Field("buttonsParent", &BriselDebuggerController::buttonsParent)
        .Field("console", &BriselDebuggerController::console);
    engine::ComponentRegistry::Register<DebugButton>("DebugButton")
        .Field("button", &DebugButton::button)
        .Field("buttonText", &DebugButton::buttonText)
        .Field("withPin", &DebugButton::withPin)
        .Field("pinButton", &DebugButton::pinButton)
        .Field("pinButtonText", &DebugButton::pinButtonText);
    engine::ComponentRegistry::Register<DebugField>("DebugField")
        .Field("inputField", &DebugField::inputField)
        .Field("fieldText", &DebugField::fieldText)
        .Field("nextButton", &DebugField::nextButton)
        .Field("previousButton", &DebugField::previousButton);
    engine::ComponentRegistry::Register<DebugPropertyItem>("DebugPropertyItem").Field("text", &DebugPropertyItem::text);
    engine::ComponentRegistry::Register<DebugReturnMethodItem>("DebugReturnMethodItem")
        .Field("fieldText", &DebugReturnMethodItem::fieldText);
    engine::ComponentRegistry::Register<DebugPinnedButton>("DebugPinnedButton")
        .Field("buttonText", &DebugPinnedButton::buttonText)
        .Field("button", &DebugPinnedButton::button)
        .Field("unPinButton", &DebugPinnedButton::unPinButton);
    engine::ComponentRegistry::Register<PinnedButtonsLayout>("PinnedButtonsLayout")
        .Field("verticalLayout", &PinnedButtonsLayout::verticalLayout)
        .Field("horizontalLayout", &PinnedButtonsLayout::horizontalLayout)
        .Field("pinnedButtonPrefab", &PinnedButtonsLayout::pinnedButtonPrefab);
    engine::ComponentRegistry::Register<DebugPanelTrigger>("DebugPanelTrigger").Field("button", &DebugPanelTrigger::button);
    // Both limits are declared with a minimum of 1. The view itself only guards against negatives:
    // at 0, maxLines would show an empty page and maxLineLength would turn every non-empty line
    // into "...".
    engine::ComponentRegistry::Register<DebugLogView>("DebugLogView")
        .Field("text", &DebugLogView::text)
        .Field("maxLines", &DebugLogView::maxLines)
        .AtLeast(1)
        .Field("maxLineLength", &DebugLogView::maxLineLength)
        .AtLeast(1);
    // DebugPanelTrigger::RequestOpen loads the scene by this same constant, so the registration
    // has to come before the first open request.
    engine::SceneManager::RegisterScene(std::string(BriselDebuggerController::kSceneName), &BuildConsoleScene);
}

void BuildDebugConsoleObjects() {
    engine::GameObject::Create("DebuggerWrapper").AddComponent<DebuggerWrapperView>();
    // Made on every visit; the copies after the first remove themselves in their Awake.
    engine::GameObject::Create("BriselDebugger").AddComponent<BriselDebugger>();
    // The returned pointers are ignored on purpose: a missing strip template is logged and the
    // trigger is still created.
    InstantiateTemplate(kStripTemplate);
    InstantiateTemplate(kTriggerTemplate);
}

}  // namespace game
