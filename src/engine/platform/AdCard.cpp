#include "engine/platform/AdCard.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

namespace {

// A label across the card between two heights (fractions of the screen, from the bottom).
Text& CardLabel(GameObject& card, const char* name, float bottom, float top, int size,
                const glm::vec4& color) {
    auto& go = GameObject::Create<RectTransform>(name, &card.transform());
    auto& rect = *go.transformAs<RectTransform>();
    rect.SetAnchorMin({0.05f, bottom});
    rect.SetAnchorMax({0.95f, top});
    rect.SetOffsetMin(glm::vec2(0.0f));
    rect.SetOffsetMax(glm::vec2(0.0f));
    auto& text = go.AddComponent<Text>();
    text.fontSize = size;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

}  // namespace

AdCard& AdCard::Open(std::string_view placement, float seconds) {
    auto& go = GameObject::Create<RectTransform>("AdvertisementCard");
    DontDestroyOnLoad(go);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // The backdrop is the raycast target that takes every press off the UI beneath.
    go.AddComponent<Image>().color = glm::vec4(0.04f, 0.05f, 0.08f, 1.0f);

    auto& title = CardLabel(go, "Title", 0.60f, 0.70f, 110, glm::vec4(1.0f));
    title.text = "Advertisement";
    title.fontStyle = FontStyle::Bold;
    Text& countdown = CardLabel(go, "Countdown", 0.42f, 0.56f, 180, glm::vec4(1.0f, 0.82f, 0.25f, 1.0f));
    countdown.fontStyle = FontStyle::Bold;
    CardLabel(go, "Caption", 0.39f, 0.43f, 44, glm::vec4(0.70f, 0.74f, 0.82f, 1.0f)).text = "seconds left";
    CardLabel(go, "Placement", 0.28f, 0.34f, 52, glm::vec4(0.70f, 0.74f, 0.82f, 1.0f)).text =
        std::string(placement);

    auto& card = go.AddComponent<AdCard>();
    card.placement_ = std::string(placement);
    card.closesAt_ = Time::realtimeAsDouble() + static_cast<double>(std::max(seconds, 0.0f));
    card.countdown_ = &countdown;
    countdown.text = card.CountdownText();
    InputSystem::current().Hold();
    card.holdsInput_ = true;
    return card;
}

std::string AdCard::CountdownText() const {
    const double left = std::max(0.0, closesAt_ - Time::realtimeAsDouble());
    return fmt::format("{}", static_cast<int>(std::ceil(left - 1e-6)));
}

void AdCard::Update() {
    if (countdown_) countdown_->text = CountdownText();
}

void AdCard::Close() {
    Release();
    // Off the screen and out of the raycasts now, not at the end of the frame.
    gameObject().SetActive(false);
    Destroy(gameObject());
}

void AdCard::OnDestroy() {
    Release();
}

void AdCard::Release() {
    if (!holdsInput_) return;
    holdsInput_ = false;
    // The engine may be taking its systems down around a card still up.
    Engine* engine = Engine::CurrentOrNull();
    if (InputSystem* input = engine ? engine->findSystem<InputSystem>() : nullptr) input->Unhold();
}

}  // namespace engine
