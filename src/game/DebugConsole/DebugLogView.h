#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

// The console's log page: the latest kept lines of the log, newest at the bottom, followed as
// lines arrive.
class DebugLogView final : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    int maxLines = 40;
    // Longer lines are cut, so one noisy line cannot fill the page.
    int maxLineLength = 160;

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    size_t shownCount_ = static_cast<size_t>(-1);
};

}  // namespace game
