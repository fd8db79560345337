#pragma once

namespace game {

// Names of the three fixed scenes; every panel scene is named after its SceneType value.
struct Constants {
    static constexpr const char* FirstInitScene = "FirstInitScene";
    static constexpr const char* LoadingSceneName = "LoadingScene";
    static constexpr const char* MainSceneName = "MainScene";
};

}  // namespace game
