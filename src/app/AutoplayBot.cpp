#include "app/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/GoalType.h"
#include "game/Configs/LevelGoal.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/MainContextRoot.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/StatsHelper.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "game/Views/UI/BoostButtonView.h"
#include "game/Views/World/AirDefenceView.h"
#include "game/Views/World/BombDropper.h"
#include "game/Views/World/BombView.h"
#include "game/Views/World/DecorView.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/EnemyView.h"
#include "game/Views/World/LevelBuilderView.h"
#include "game/Views/World/Missile.h"
#include "game/Views/World/ObjectPart.h"
#include "game/Views/World/PlayerView.h"
#include "ioc/Context.h"

namespace app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Where the finger rests: low in the middle, clear of the HUD's buttons (as the replays press).
constexpr glm::vec2 kPressShare{0.5f, 0.365f};
// Sideways drag for full steering, as a share of the screen's width.
constexpr float kFullDragShare = 0.15f;
// The first move of a drag rises this far: past the drag threshold at once.
constexpr float kRisePixels = 40.0f;
// Steering per degree the heading is off the way to the target.
constexpr float kSteerPerDegree = 1.0f / 25.0f;
// A blast reaches 5 units around the bomb; parts stand above the ground, so count on less.
constexpr float kHitRadius = 3.5f;
// A missile whose path comes this close within kThreatSeconds is dodged.
constexpr float kThreatDistance = 2.8f;
constexpr float kThreatSeconds = 2.0f;
// The world is looked over this often (a player's eye is not on every frame either).
constexpr int kLookEveryFrames = 10;
constexpr int kMissileEveryFrames = 2;
// Worth of a unit a goal asks for, in parts.
constexpr float kUnitWorth = 6.0f;
// A target this far away is worth the speed booster.
constexpr float kFarTarget = 30.0f;
// Worth of an air-defence launcher, in parts.
constexpr float kLauncherWorth = 2.5f;
// A launcher this close to a needed target guards it.
constexpr float kGuardDistance = 25.0f;
// A part counts as gone once it has been knocked this far.
constexpr float kKnockedDistance = 1.0f;
// A new target must be this much better to be chosen over the current one.
constexpr float kKeepTarget = 1.4f;

template <class T>
T* FromContext() {
    game::MainContextRoot* root = game::MainContextRoot::Instance;
    if (!root || !root->context()) return nullptr;
    return root->context()->injectionBinder().GetPtr<T>();
}

bool Loaded(const char* scene) {
    return engine::SceneManager::GetSceneByName(scene).isLoaded();
}

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

float HeadingOf(const glm::vec2& dir) {
    return glm::degrees(std::atan2(dir.x, dir.y));
}

// The middle of a UI object in screen pixels; none when it is not on screen.
std::optional<glm::vec2> CentreOf(const engine::Component& ui) {
    if (!ui.isActiveAndEnabled()) return std::nullopt;
    auto* rect = ui.gameObject().transformAs<engine::RectTransform>();
    if (!rect) return std::nullopt;
    std::array<glm::vec3, 4> corners{};
    rect->GetWorldCorners(corners);
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

bool LivePart(const engine::Handle<game::ObjectPart>& part) {
    if (!part || part->IsExploded() || !part->gameObject().activeInHierarchy()) return false;
    return glm::distance(part->transform().position(), part->StartPos()) < kKnockedDistance;
}

// What the level's goals still ask for.
struct Needs {
    std::map<std::string, int> colours;
    std::map<int, int> units;
    int anyParts = 0;
    bool any() const { return anyParts > 0 || !colours.empty() || !units.empty(); }
};

Needs NeedsOf(const game::ProgressManager& progress) {
    Needs needs;
    const game::Config* config = game::Config::Instance;
    const game::LevelsConfig* levels = config ? config->LevelsConfig() : nullptr;
    const std::vector<game::LevelGoal>* goals = levels ? levels->FindGoalsByIndex(progress.Level) : nullptr;
    if (!goals) return needs;
    for (const game::LevelGoal& goal : *goals) {
        switch (goal.Type) {
            case game::GoalType::DestroyBuildings:
                needs.anyParts = std::max(needs.anyParts, goal.Count - progress.DestroyedBuildings);
                break;
            case game::GoalType::KillUnit: {
                auto it = progress.KilledEnemies.find(goal.Level);
                const int left = goal.Count - (it == progress.KilledEnemies.end() ? 0 : it->second);
                if (left > 0) needs.units[goal.Level] = left;
                break;
            }
            case game::GoalType::DestroyBuildingPartsColor: {
                auto it = progress.DestroyedPartsColors.find(goal.Color);
                const int left = goal.Count - (it == progress.DestroyedPartsColors.end() ? 0 : it->second);
                if (left > 0) needs.colours[goal.Color] = left;
                break;
            }
        }
    }
    return needs;
}

}  // namespace

void AutoplayBot::OnInput() {
    ++frame_;
    if (phase_ == Phase::Done) return;
    if (Loaded("WinPanel")) return Finish(true);
    if (Loaded("LosePanel")) return Finish(false);
    if (phase_ == Phase::Lobby) {
        if (static_cast<float>(frame_) * kFrameSeconds > settings_.startupSeconds) {
            outcome_.lobbyMissed = true;
            return Finish(false);
        }
        // The first level starts straight away, without the lobby.
        if (Loaded("GamePanel")) {
            phase_ = Phase::Playing;
            levelFrame_ = frame_;
        } else {
            PlayLobby();
            return;
        }
    }
    if (static_cast<float>(frame_ - levelFrame_) * kFrameSeconds >
        settings_.timeLimit + settings_.safetySeconds) {
        return Finish(false);
    }
    SnapshotCounters();
    if (!settings_.idle) PlayLevel();
}

void AutoplayBot::Finish(bool won) {
    SnapshotCounters();
    outcome_.finished = true;
    outcome_.won = won;
    outcome_.frames = frame_;
    outcome_.timeLimit = settings_.timeLimit;
    if (won) {
        if (auto* timers = FromContext<game::TimerManager>())
            outcome_.timeLeft = timers->GetTimer("Game").TimeLeft();
    }
    if (hand_ != Hand::Up) engine::InputSystem::current().SubmitPointer(tapAt_, false);
    hand_ = Hand::Up;
    phase_ = Phase::Done;
    // What a lost level still asked for, so that a designer sees which goal held it.
    std::string missing;
    if (!won) {
        if (auto* progress = FromContext<game::ProgressManager>(); progress && Loaded("GamePanel")) {
            const Needs needs = NeedsOf(*progress);
            for (const auto& [colour, left] : needs.colours)
                missing += ", " + std::to_string(left) + " " + colour;
            for (const auto& [level, left] : needs.units)
                missing += ", " + std::to_string(left) + " units of level " + std::to_string(level);
            if (needs.anyParts > 0) missing += ", " + std::to_string(needs.anyParts) + " parts";
        }
        if (!missing.empty()) missing = "; still needed" + missing.substr(1);
    }
    engine::Log::Info("Autoplay: " + std::string(won ? "won" : "lost") + " after " + std::to_string(frame_) +
                      " frames, " + std::to_string(outcome_.hits) + " missile hit(s), bombs land " +
                      std::to_string(bombLead_) + " ahead" + missing);
    engine::Application::Quit(0);
}

game::PlayerView* AutoplayBot::Plane() {
    if (!plane_) plane_ = game::PlayerView::FindPlane();
    return plane_.Get();
}

void AutoplayBot::FindFlying() {
    if (flyingFrame_ == frame_) return;
    flyingFrame_ = frame_;
    static const int bombLayer = engine::LayerMask::NameToLayer("Bomb");
    static const int missileLayer = engine::LayerMask::NameToLayer("Missile");
    bombsInFlight_.clear();
    missilesInFlight_.clear();
    objects_.clear();
    engine::Engine::Current().CollectAllObjects(false, objects_);
    for (engine::GameObject* object : objects_) {
        if (object->layer() == bombLayer) {
            for (game::BombView* bomb : object->GetComponents<game::BombView>())
                bombsInFlight_.push_back(bomb);
        } else if (object->layer() == missileLayer) {
            for (game::Missile* missile : object->GetComponents<game::Missile>())
                missilesInFlight_.push_back(missile);
        }
    }
}

void AutoplayBot::SnapshotCounters() {
    // The win clears the level's counters before its panel comes: keep the highest seen.
    auto* progress = FromContext<game::ProgressManager>();
    if (!progress || !Loaded("GamePanel")) return;
    int units = 0;
    for (const auto& entry : progress->KilledEnemies) units += entry.second;
    outcome_.parts = std::max(outcome_.parts, progress->DestroyedBuildings);
    if (game::PlayerView* plane = Plane()) outcome_.hits = plane->timesOfTakingDamage;
    outcome_.units = std::max(outcome_.units, units);
}

void AutoplayBot::PlayLobby() {
    if (!Loaded("LobbyPanel")) return;
    auto* lobby = engine::FindObjectOfType<game::LobbyPanelView>();
    if (!lobby || lobby->IsHiding() || !lobby->playButton) return;
    if (lobbySeenFrame_ < 0) lobbySeenFrame_ = frame_;
    // Let the panel grow in, as a player waits for it; tap again if a tap went nowhere.
    if (frame_ - lobbySeenFrame_ < 60) return;
    if (hand_ == Hand::Tapping) {
        engine::InputSystem::current().SubmitPointer(tapAt_, false);
        hand_ = Hand::Up;
        return;
    }
    // Play shows an advertisement first: a tap counts as lost only well after it.
    if (playTapFrame_ >= 0 && frame_ - playTapFrame_ < 600) return;
    if (!lobby->playButton->interactable()) return;
    if (auto centre = CentreOf(*lobby->playButton)) {
        TapAt(*centre);
        playTapFrame_ = frame_;
    }
}

void AutoplayBot::TapAt(glm::vec2 point) {
    tapAt_ = point;
    engine::InputSystem::current().SubmitPointer(point, true);
    hand_ = Hand::Tapping;
    handSince_ = frame_;
}

void AutoplayBot::Press() {
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    pressAt_ = screen * kPressShare;
    tapAt_ = pressAt_;
    engine::InputSystem::current().SubmitPointer(pressAt_, true);
    hand_ = Hand::Dragging;
    handSince_ = frame_;
    lastSteer_ = 1e9f;  // no move yet: the next Steer always moves
}

void AutoplayBot::Release() {
    engine::InputSystem::current().SubmitPointer(tapAt_, false);
    hand_ = Hand::Up;
    handSince_ = frame_;
}

void AutoplayBot::Steer(float steer) {
    steer = std::clamp(steer, -1.0f, 1.0f);
    const float width = static_cast<float>(engine::Screen::width());
    const float x = std::round(steer * kFullDragShare * width);
    if (x == lastSteer_) return;
    lastSteer_ = x;
    tapAt_ = pressAt_ + glm::vec2(x, kRisePixels);
    engine::InputSystem::current().SubmitPointerMove(tapAt_);
}

void AutoplayBot::PlayLevel() {
    auto& input = engine::InputSystem::current();
    if (hand_ == Hand::Tapping) {
        input.SubmitPointer(tapAt_, false);
        hand_ = Hand::Up;
        handSince_ = frame_;
        return;
    }
    game::PlayerView* plane = Plane();
    auto* progress = FromContext<game::ProgressManager>();
    if (!plane || plane->isDestroyed || !plane->gameObject().activeInHierarchy() || !progress) {
        if (hand_ != Hand::Up) Release();
        return;
    }
    const engine::Transform& root = plane->transform();
    const glm::vec3 position = root.position();
    glm::vec2 forward = Flat(root.forward());
    if (glm::length(forward) < 1e-4f) return;
    forward = glm::normalize(forward);
    const game::StatsHelper* stats = game::StatsHelper::Instance;
    const float speed =
        (stats ? stats->GetFlySpeedOfPlayer() : 6.0f) * (plane->isBoosting ? plane->boostMultiplier : 1.0f);
    const float turnRate = (stats ? stats->GetRotateSpeedOfPlayer() : 90.0f) *
                           (plane->isBoosting ? plane->boostMultiplier : 1.0f);

    WatchBombs(position, glm::vec3(forward.x, 0.0f, forward.y), speed);
    if ((frame_ - levelFrame_) % kLookEveryFrames == 1 || targets_.empty()) LookOverLevel();
    if ((frame_ - levelFrame_) % kMissileEveryFrames == 0) {
        // Missiles are aimed at, and explode by, the plane's body up in the air, not its root.
        WatchMissiles(plane->AimTransform().position(), glm::vec3(forward.x, 0.0f, forward.y) * speed);
    }

    // The target: the best worth for the way there, keeping the current one unless another is
    // clearly better.
    const float radius = speed / glm::radians(std::max(turnRate, 1.0f));
    const Target* best = nullptr;
    float bestScore = 0.0f;
    float currentScore = -1.0f;
    const Target* current = nullptr;
    for (const Target& t : targets_) {
        const glm::vec2 to = Flat(t.position) - Flat(position);
        const float distance = glm::length(to);
        const float angle =
            distance > 1e-3f ? std::fabs(engine::math::DeltaAngle(HeadingOf(forward), HeadingOf(to))) : 0.0f;
        float way = distance + glm::radians(angle) * radius * 1.5f;
        // Inside the turning circle on its side: a loop out and back.
        const glm::vec2 side = engine::math::DeltaAngle(HeadingOf(forward), HeadingOf(to)) >= 0.0f
                                   ? glm::vec2(forward.y, -forward.x)
                                   : glm::vec2(-forward.y, forward.x);
        if (glm::distance(Flat(position) + side * radius, Flat(t.position)) < radius) way += 6.0f * radius;
        const float score = t.value / (way + 5.0f);
        if (score > bestScore) {
            bestScore = score;
            best = &t;
        }
        if (t.id == targetId_) {
            currentScore = score;
            current = &t;
        }
    }
    if (current && currentScore * kKeepTarget >= bestScore) best = current;
    targetId_ = best ? best->id : nullptr;

    // Boosters: tapped while the bomb bay is busy anyway, so that lifting the finger wastes no stick.
    game::BombDropper* dropper = plane->bombDropper ? plane->bombDropper.Get() : nullptr;
    const bool ready = dropper && !dropper->IsDropping() && !dropper->IsCooldown();
    if (hand_ == Hand::Up) {
        const bool far = best && glm::distance(Flat(best->position), Flat(position)) > kFarTarget;
        if (!threat_ && !ready && frame_ - handSince_ >= 1 && TryTapBooster(far)) return;
        Press();
        return;
    }

    // Steering: away from a missile's path, else towards the target.
    float steer = 0.0f;
    const float heading = HeadingOf(forward);
    if (threat_) {
        steer = engine::math::DeltaAngle(heading, HeadingOf(Flat(dodge_))) * kSteerPerDegree * 2.0f;
    } else if (best) {
        const glm::vec2 to = Flat(best->position) - Flat(position);
        const float error = engine::math::DeltaAngle(heading, HeadingOf(to));
        const glm::vec2 side =
            error >= 0.0f ? glm::vec2(forward.y, -forward.x) : glm::vec2(-forward.y, forward.x);
        // A target inside the turning circle is reached by flying out first.
        const bool inside =
            glm::distance(Flat(position) + side * radius, Flat(best->position)) < radius * 0.95f;
        steer = inside ? 0.0f : error * kSteerPerDegree;
    }
    Steer(steer);

    // The drop: when the stick's landing points cover goal items worth it.
    if (!ready || frame_ - handSince_ < 3) return;
    const int count = stats ? stats->GetAmountOfPlayerBombs() : 2;
    const float interval = stats ? stats->GetPlayerBombsInterval() : 0.25f;
    float covered = 0.0f;
    bool coversTarget = false;
    for (int k = 0; k < count; ++k) {
        const glm::vec2 land =
            Flat(position) + forward * (bombLead_ + speed * interval * static_cast<float>(k));
        if (best && glm::distance(land, Flat(best->position)) < kHitRadius) coversTarget = true;
        for (auto& item : items_) {
            if (item.second > 0.0f && glm::distance(land, Flat(item.first)) < kHitRadius) {
                covered += item.second;
                item.second = -item.second;  // count each item once
            }
        }
    }
    for (auto& item : items_) item.second = std::fabs(item.second);
    if (covered >= 2.0f || (covered > 0.0f && coversTarget)) {
        Release();
        lastDropFrame_ = frame_;
    }
}

bool AutoplayBot::TryTapBooster(bool farTarget) {
    auto* boosters = FromContext<game::BoosterManager>();
    auto* timers = FromContext<game::TimerManager>();
    if (!boosters || !timers) return false;
    const game::Timer& timer = timers->GetTimer("Game");
    const float left = timer.Duration() > 0.0f ? timer.TimeLeft() / timer.Duration() : 1.0f;
    for (game::BoostButtonView* button : engine::FindObjectsOfType<game::BoostButtonView>()) {
        const game::BoosterType type = button->Type();
        if (type != game::BoosterType::LevelUpBooster && type != game::BoosterType::SpeedBooster) continue;
        if (!button->button || !button->unlockedPanel || !button->unlockedPanel->activeInHierarchy())
            continue;
        if (boosters->GetBoosterCount(type) <= 0 || boosters->IsActive(type)) continue;
        // The level-up booster at once; the speed booster for a long way or once time counts.
        if (type == game::BoosterType::SpeedBooster && left > 0.6f && !farTarget) continue;
        if (!button->button->interactable()) continue;
        if (auto centre = CentreOf(*button->button)) {
            TapAt(*centre);
            return true;
        }
    }
    return false;
}

void AutoplayBot::LookOverLevel() {
    targets_.clear();
    items_.clear();
    auto* progress = FromContext<game::ProgressManager>();
    if (!progress) return;
    const Needs needs = NeedsOf(*progress);
    // The four kinds stand right under the built level's object: a look at its children, not a
    // walk over every part of the level.
    std::vector<game::EnemyBuildingView*> buildings;
    std::vector<game::DecorView*> decors;
    std::vector<game::EnemyView*> enemies;
    std::vector<game::AirDefenceView*> launchers;
    if (!builder_) builder_ = engine::FindObjectOfType<game::LevelBuilderView>();
    objects_.clear();
    if (engine::GameObject* level = builder_ ? builder_->Level() : nullptr) {
        for (engine::Transform* child : level->transform().children()) {
            if (child->gameObject().activeInHierarchy()) objects_.push_back(&child->gameObject());
        }
    }
    for (engine::GameObject* object : objects_) {
        for (const auto& owned : object->components()) {
            engine::Component* component = owned.get();
            if (component->IsDestroying()) continue;
            if (auto* building = dynamic_cast<game::EnemyBuildingView*>(component))
                buildings.push_back(building);
            else if (auto* decor = dynamic_cast<game::DecorView*>(component))
                decors.push_back(decor);
            else if (auto* enemy = dynamic_cast<game::EnemyView*>(component))
                enemies.push_back(enemy);
            if (auto* launcher = dynamic_cast<game::AirDefenceView*>(component))
                launchers.push_back(launcher);
        }
    }
    auto partsTarget = [&](const void* id, const std::vector<engine::Handle<game::ObjectPart>>& parts,
                           bool colourable) {
        std::map<std::string, int> byColour;
        glm::vec3 sum(0.0f);
        float weight = 0.0f;
        int live = 0;
        for (const auto& part : parts) {
            if (!LivePart(part)) continue;
            ++live;
            float worth = 0.0f;
            if (colourable && needs.colours.count(part->ColorID())) worth = 1.0f;
            if (needs.anyParts > 0) worth += 0.5f;
            if (worth <= 0.0f) continue;
            ++byColour[part->ColorID()];
            const glm::vec3 at = part->transform().position();
            items_.emplace_back(at, worth);
            sum += at * worth;
            weight += worth;
        }
        if (weight <= 0.0f) return;
        float value = 0.0f;
        for (const auto& [colour, n] : byColour) {
            auto need = needs.colours.find(colour);
            if (need != needs.colours.end()) value += static_cast<float>(std::min(need->second, n));
        }
        if (needs.anyParts > 0) value += 0.5f * static_cast<float>(std::min(needs.anyParts, live));
        targets_.push_back(Target{sum / weight, value, id});
    };
    for (game::EnemyBuildingView* building : buildings) {
        partsTarget(building, building->GetPartsToExplode(), true);
    }
    if (needs.anyParts > 0) {
        for (game::DecorView* decor : decors) {
            partsTarget(decor, decor->PartsToExplode(), false);
        }
    }
    for (game::EnemyView* enemy : enemies) {
        if (enemy->dead || !needs.units.count(enemy->level)) continue;
        const glm::vec3 at = enemy->transform().position();
        items_.emplace_back(at, kUnitWorth);
        targets_.push_back(Target{at, kUnitWorth, enemy});
    }
    // Nothing a goal asks for is in sight: any building, the more parts the better.
    if (targets_.empty() && needs.any()) {
        for (game::EnemyBuildingView* building : buildings) {
            int live = 0;
            for (const auto& part : building->GetPartsToExplode()) live += LivePart(part) ? 1 : 0;
            if (live > 0) {
                const glm::vec3 at = building->transform().position();
                items_.emplace_back(at, 0.1f * static_cast<float>(live));
                targets_.push_back(Target{at, 0.1f * static_cast<float>(live), building});
            }
        }
    }
    // A launcher is a wreck once its building is hit: worth a stick when passing by, and a
    // detour when it is close.
    // One that guards what a goal needs is worth that much more: its missiles would keep the
    // plane away from it.
    if (needs.any()) {
        const size_t wanted = targets_.size();
        for (game::AirDefenceView* launcher : launchers) {
            if (launcher->IsWrecked()) continue;
            const glm::vec3 at = launcher->transform().position();
            float guarded = 0.0f;
            for (size_t i = 0; i < wanted; ++i) {
                if (glm::distance(Flat(targets_[i].position), Flat(at)) < kGuardDistance)
                    guarded = std::max(guarded, targets_[i].value);
            }
            items_.emplace_back(at, kLauncherWorth);
            targets_.push_back(Target{at, kLauncherWorth + guarded, launcher});
        }
    }
}

void AutoplayBot::WatchMissiles(const glm::vec3& planePos, const glm::vec3& velocity) {
    threat_ = false;
    float nearest = kThreatDistance;
    FindFlying();
    for (game::Missile* missile : missilesInFlight_) {
        if (missile->isExploding) continue;
        const glm::vec3 m = missile->transform().position();
        const glm::vec3 dir = missile->transform().forward();
        const glm::vec3 r = m - planePos;
        const glm::vec3 w = dir * missile->speed - velocity;
        const float ww = glm::dot(w, w);
        const float t = ww > 1e-6f ? std::clamp(-glm::dot(r, w) / ww, 0.0f, kThreatSeconds) : 0.0f;
        if (glm::dot(r, w) >= 0.0f) continue;  // moving apart
        const float miss = glm::length(r + w * t);
        if (miss >= nearest) continue;
        nearest = miss;
        threat_ = true;
        // Out of the missile's track, on the side the plane is already on.
        glm::vec2 track = Flat(dir);
        track = glm::length(track) > 1e-4f ? glm::normalize(track) : glm::vec2(0.0f, 1.0f);
        glm::vec2 away(-track.y, track.x);
        if (glm::dot(away, Flat(planePos - m)) < 0.0f) away = -away;
        dodge_ = glm::vec3(away.x, 0.0f, away.y);
    }
}

void AutoplayBot::WatchBombs(const glm::vec3& planePos, const glm::vec3& forward, float speed) {
    // Bombs that are gone: where each was last seen is where it went off.
    for (auto it = bombs_.begin(); it != bombs_.end();) {
        if (it->first && !it->first->exploded() && it->first->gameObject().activeInHierarchy()) {
            it->second.last = it->first->transform().position();
            ++it;
            continue;
        }
        const float along = glm::dot(Flat(it->second.last - it->second.dropPlane), Flat(it->second.forward));
        if (along > -5.0f && along < 20.0f) bombLead_ += (along - bombLead_) * 0.3f;
        it = bombs_.erase(it);
    }
    if (frame_ - lastDropFrame_ > 120) return;
    FindFlying();
    for (game::BombView* bomb : bombsInFlight_) {
        if (bomb->exploded()) continue;
        const bool known =
            std::any_of(bombs_.begin(), bombs_.end(), [bomb](const auto& b) { return b.first == bomb; });
        if (known) continue;
        // Released in the last frame's update: the plane was a frame's flight back.
        TrackedBomb tracked;
        tracked.dropPlane = planePos - forward * speed * kFrameSeconds;
        tracked.forward = forward;
        tracked.last = bomb->transform().position();
        bombs_.emplace_back(engine::Handle<game::BombView>(bomb), tracked);
    }
}

}  // namespace app
