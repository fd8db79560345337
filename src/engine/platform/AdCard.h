#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Text;

// The development SDK's stand-in for an advertisement on screen: a full-screen card over every
// canvas (dark backdrop, "Advertisement", a countdown of real seconds and the placement) that
// survives scene loads and swallows input while it is up: its backdrop takes every pointer
// event before the UI below, and it holds the InputSystem, so the game reads no keys. Headless
// it exists all the same (nothing is drawn), so a run behaves as it does in a window.
class AdCard final : public Component {
public:
    // Draws above every other canvas.
    static constexpr int kSortingOrder = 32000;

    // Puts a card up for `seconds` of real time; the caller takes it down with Close.
    static AdCard& Open(std::string_view placement, float seconds);

    const std::string& placement() const { return placement_; }
    // What the countdown shows: whole seconds left, rounded up.
    std::string CountdownText() const;
    // Takes the card off the screen at once and lets go of the input.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Release();

    std::string placement_;
    double closesAt_ = 0.0;
    Text* countdown_ = nullptr;
    bool holdsInput_ = false;
};

}  // namespace engine
