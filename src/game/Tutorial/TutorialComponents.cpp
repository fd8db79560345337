/*
 * Makes the tutorial's components available to templates by name, each with the fields a template
 * can fill in. The strings are the contract with the template files: renaming a member leaves
 * templates alone, while changing a string breaks those that use it. It has to run before the
 * first template naming one of these components loads.
 */
#include "game/Tutorial/TutorialComponents.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Tutorial/LevelUpBoosterTutorialView.h"
#include "game/Tutorial/MainTutorialView.h"
#include "game/Tutorial/SpeedUpBoosterTutorialView.h"
#include "game/Tutorial/TutoriableObject.h"
#include "game/Tutorial/TutorialPopupText.h"

namespace game {

namespace {

// "type" names the component in a template, so the enumeration fields are read under longer names.
template <class V>
void RegisterTutorialView(const std::string& name) {
    // The fields belong to TutorialViewBase, so one list serves the base and the views derived
    // from it. A field added to a derived view would need its own registration.
    engine::ComponentRegistry::Register<V>(name)
        .Field("tutorialType", &TutorialViewBase::type)
        .Field("buildingArrowPrefab", &TutorialViewBase::buildingArrowPrefab)
        .Field("tutorialPopupText", &TutorialViewBase::tutorialPopupText)
        .Field("alternativeTutorialPopupText", &TutorialViewBase::alternativeTutorialPopupText);
}

}  // namespace

void RegisterTutorialComponents() {
    engine::ComponentRegistry::Register<TutoriableObject>("TutoriableObject")
        .Field("objectType", &TutoriableObject::type)
        .Field("targetTransformPivot", &TutoriableObject::targetTransformPivot);
    engine::ComponentRegistry::Register<TutorialPopupText>("TutorialPopupText")
        .Field("headerText", &TutorialPopupText::headerText)
        .Field("bodyText", &TutorialPopupText::bodyText)
        .Field("canvas", &TutorialPopupText::canvas)
        .Field("pointer", &TutorialPopupText::pointer)
        .Field("pointerAnimator", &TutorialPopupText::pointerAnimator);
    // The base view is registered too, so a template can name it directly; TutorialMediatorBase
    // falls back to that type when no derived view is set.
    RegisterTutorialView<TutorialViewBase>("TutorialViewBase");
    RegisterTutorialView<MainTutorialView>("MainTutorialView");
    RegisterTutorialView<LevelUpBoosterTutorialView>("LevelUpBoosterTutorialView");
    RegisterTutorialView<SpeedUpBoosterTutorialView>("SpeedUpBoosterTutorialView");
}

}  // namespace game
