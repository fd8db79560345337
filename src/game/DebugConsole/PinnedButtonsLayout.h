#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"

namespace engine {
class HorizontalLayoutGroup;
class LayoutGroup;
class Prefab;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

class DebugPinnedButton;

enum class PinSide : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

inline constexpr auto kPinSideNames = engine::MakeEnumNames(std::pair{PinSide::Left, "Left"},
                                                            std::pair{PinSide::Right, "Right"},
                                                            std::pair{PinSide::Top, "Top"},
                                                            std::pair{PinSide::Bottom, "Bottom"});
inline std::string_view ToString(PinSide value) { return kPinSideNames.Name(value); }
inline bool Parse(std::string_view name, PinSide& out) { return kPinSideNames.ParseInto(name, out); }

// The strip of pinned actions on one side of the screen, usable during play. One instance
// outlives every scene load; a second one removes its own object as it is created.
class PinnedButtonsLayout final : public engine::Component {
public:
    static constexpr std::string_view kPinnedKeyPrefix = "IS_PINNED_";
    static constexpr std::string_view kSideKey = "PIN_BUTTONS_SIDE";

    static PinnedButtonsLayout* I;

    engine::Handle<engine::VerticalLayoutGroup> verticalLayout;
    engine::Handle<engine::HorizontalLayoutGroup> horizontalLayout;
    std::shared_ptr<engine::Prefab> pinnedButtonPrefab;

    engine::LayoutGroup* currentLayoutGroup = nullptr;
    std::vector<engine::Handle<DebugPinnedButton>> pinnedButtons;

    void Awake() override;
    // First run: the stored side (Left when missing or unreadable), then every action of the
    // debugger stored as pinned.
    void Start() override;
    void OnDestroy() override;

    void RefreshPinSide(PinSide direction, bool save);
    void PinnedStatusChanged(const std::string& methodName, bool isPinned);
    // The strip's own unpin: the stored key goes too.
    void UnpinButton(const std::string& methodName);
    // No buttons, on the left, nothing stored (the saves were cleared).
    void Clear();

    PinSide side() const { return side_; }
    DebugPinnedButton* Find(std::string_view methodName) const;

    static std::string PinnedKey(std::string_view methodName);

private:
    void OnPinnedClicked(const std::string& methodName);

    PinSide side_ = PinSide::Left;
};

}  // namespace game
