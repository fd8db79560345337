#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "game/Managers/CurrencyType.h"
#include "ioc/View.h"

namespace engine {
class Text;
}

namespace game {

// A balance on screen that counts up to each new value, faster the further it has to go, with a
// pulse of the text on every second step and on the last one. Counting runs on real time.
class CurrencyPanelView final : public ioc::View {
public:
    engine::Handle<engine::Text> currencyText;
    game::CurrencyType currencyType = game::CurrencyType::Soft;
    // Counting speed (units per real second) by the remaining distance as a share of the last
    // key's value.
    engine::AnimationCurve MoneyCountingSpeed = engine::AnimationCurve::Linear(0.0f, 10.0f, 1.0f, 1000.0f);
    float speedOfDecreasingScale = 2.0f;

    float currentShowingMoney = 0.0f;
    int realMoney = 0;
    bool needUpscale = true;
    // Both taken when the view first runs.
    glm::vec3 startScale{1.0f};
    float maxKeyValue = 0.0f;
    bool isDestroyed = false;

    game::CurrencyType CurrencyType() const { return currencyType; }
    bool IsCounting() const { return counting_; }

    void Start() override;
    void OnDestroy() override;

    // noAnim shows the amount at once (the target is left as it was); a lower amount shows at
    // once; a higher one is counted towards, from no further than maxKeyValue below it.
    void SetCurrencyText(int amount, bool noAnim);

private:
    engine::Routine Counting();
    void StopCounting();
    void Show(float value);
    void Pulse();

    engine::RoutineHandle countingRoutine;
    bool counting_ = false;
};

}  // namespace game
