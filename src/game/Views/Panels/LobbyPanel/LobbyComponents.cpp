/*
 * Registers the lobby's component types with the engine's registry, binding each field name to the
 * member it fills. The two panels also get the fields shared by all base panels, while the balance
 * counter and the switch declare only their own.
 */
#include "game/Views/Panels/LobbyPanel/LobbyComponents.h"

#include "engine/core/GameObject.h"
#include "engine/tween/CurveJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Views/Panels/Base/PanelFields.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "game/Views/Panels/SettingsPanel/SettingsPanelView.h"
#include "game/Views/Panels/SettingsPanel/SettingsSwitch.h"
#include "game/Views/UI/CurrencyPanelView.h"

namespace game {

void RegisterLobbyComponents() {
    using engine::ComponentRegistry;

    // The registration is kept in a variable because DeclareBasePanelFields has to add the shared
    // fields to the same object before the lobby's own follow.
    auto lobby = ComponentRegistry::Register<LobbyPanelView>("LobbyPanelView");
    DeclareBasePanelFields(lobby);
    // The quoted names are the keys by which the fields are known outside the code, so renaming a
    // C++ member is harmless, while changing a string breaks templates that use it.
    lobby.Field("playButton", &LobbyPanelView::playButton)
        .Field("settingsButton", &LobbyPanelView::settingsButton)
        .Field("levelText", &LobbyPanelView::levelText)
        .Field("staminaCountText", &LobbyPanelView::staminaCountText)
        .Field("staminaStateText", &LobbyPanelView::staminaStateText)
        .Field("rewardCountText", &LobbyPanelView::rewardCountText)
        .Field("rewardGo", &LobbyPanelView::rewardGo);

    ComponentRegistry::Register<CurrencyPanelView>("CurrencyPanelView")
        .Field("currencyText", &CurrencyPanelView::currencyText)
        .Field("currencyType", &CurrencyPanelView::currencyType)
        .Field("MoneyCountingSpeed", &CurrencyPanelView::MoneyCountingSpeed)
        .Field("speedOfDecreasingScale", &CurrencyPanelView::speedOfDecreasingScale)
        .Above(0)
        .Field("needUpscale", &CurrencyPanelView::needUpscale);

    ComponentRegistry::Register<SettingsSwitch>("SettingsSwitch")
        .Field("kind", &SettingsSwitch::kind)
        .Field("button", &SettingsSwitch::button)
        .Field("stateText", &SettingsSwitch::stateText);
    // Follows the lobby's pattern: shared panel fields first, then the buttons, the two page
    // addresses and the list of switches.
    auto settings = ComponentRegistry::Register<SettingsPanelView>("SettingsPanelView");
    DeclareBasePanelFields(settings);
    settings.Field("closeButton", &SettingsPanelView::closeButton)
        .Field("termsButton", &SettingsPanelView::termsButton)
        .Field("privacyButton", &SettingsPanelView::privacyButton)
        .Field("termsUrl", &SettingsPanelView::termsUrl)
        .Field("privacyUrl", &SettingsPanelView::privacyUrl)
        .Field("switches", &SettingsPanelView::switches);
}

}  // namespace game
