#pragma once

#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace game {
class BombView;
class LevelBuilderView;
class Missile;
class PlayerView;
}

namespace app {

// How one autoplayed run ended.
struct AutoplayOutcome {
    bool finished = false;  // the win or the lose panel showed, or the safety stop came
    bool won = false;
    bool lobbyMissed = false;  // the lobby or its play button never came: nothing was played
    float timeLeft = 0.0f;     // seconds of the level's timer left at the win
    float timeLimit = 0.0f;
    int parts = 0;  // parts destroyed in the level
    int units = 0;  // ground units killed
    int hits = 0;   // missiles that reached the plane
    long long frames = 0;
    double gameSeconds = 0.0;  // game time from the first frame to the end
};

// Plays the level the save puts the player on, as a player would: it taps the lobby's play
// button, then steers with drags (a press, sideways moves, a release that drops a stick), taps
// the booster buttons and dodges missiles, all as pointer events through the engine's
// InputSystem, in screen pixels. It reads the world (plane, buildings, units, missiles, goals,
// timer, reload) but no random draw ahead. When the win or the lose panel is up, or the level's
// time limit plus a safety margin has passed, it asks the application to quit.
//
// Runs in each frame's input phase before the InputSystem, so what it submits takes effect in
// the same frame, as a replay's events do. Decisions use frame counts only, never the wall clock.
class AutoplayBot final : public engine::EngineSystem {
public:
    struct Settings {
        bool idle = false;  // tap play, then never touch the screen again
        float timeLimit = 0.0f;
        float safetySeconds = 30.0f;
        // Without the lobby or the level by then, the run is given up.
        float startupSeconds = 60.0f;
    };

    int order() const override { return 5; }
    void OnInput() override;

    void Configure(const Settings& settings) { settings_ = settings; }
    const AutoplayOutcome& outcome() const { return outcome_; }

private:
    enum class Phase { Lobby, Playing, Done };
    enum class Hand { Up, Dragging, Tapping };

    struct Target {
        glm::vec3 position{0.0f};
        float value = 0.0f;
        const void* id = nullptr;
    };
    struct TrackedBomb {
        glm::vec3 dropPlane{0.0f};  // the plane's root when the bomb was released
        glm::vec3 forward{0.0f};
        glm::vec3 last{0.0f};
    };

    void Finish(bool won);
    void PlayLobby();
    void PlayLevel();
    void SnapshotCounters();
    bool TryTapBooster(bool farTarget);
    void Steer(float steer);
    void Release();
    void Press();
    void TapAt(glm::vec2 point);
    void WatchBombs(const glm::vec3& planePos, const glm::vec3& forward, float speed);
    void LookOverLevel();
    void WatchMissiles(const glm::vec3& planePos, const glm::vec3& velocity);
    // The plane, found once: a search over every object each frame was most of a run's time.
    game::PlayerView* Plane();
    // This frame's bombs and missiles, in one walk over the objects that checks their layers
    // before their components.
    void FindFlying();

    Settings settings_;
    AutoplayOutcome outcome_;
    Phase phase_ = Phase::Lobby;
    Hand hand_ = Hand::Up;
    long long frame_ = 0;
    long long lobbySeenFrame_ = -1;
    long long playTapFrame_ = -1;
    long long levelFrame_ = -1;  // first frame of the level's HUD
    long long handSince_ = 0;
    long long lastDropFrame_ = -1000000;
    glm::vec2 pressAt_{0.0f};
    glm::vec2 tapAt_{0.0f};
    const void* targetId_ = nullptr;
    // Forward distance from the plane at the release to where a stick's first bomb lands; learnt
    // from the bombs seen falling.
    float bombLead_ = 3.5f;
    std::vector<std::pair<engine::Handle<game::BombView>, TrackedBomb>> bombs_;
    std::vector<Target> targets_;  // the last look over the level
    // Ground positions and worth of every goal item of the last look, for the drop decision.
    std::vector<std::pair<glm::vec3, float>> items_;
    bool threat_ = false;
    glm::vec3 dodge_{0.0f};  // the way out of a missile's path
    float lastSteer_ = 0.0f;
    engine::Handle<game::PlayerView> plane_;
    engine::Handle<game::LevelBuilderView> builder_;
    long long flyingFrame_ = -1;
    std::vector<game::BombView*> bombsInFlight_;
    std::vector<game::Missile*> missilesInFlight_;
    std::vector<engine::GameObject*> objects_;
};

}  // namespace app
