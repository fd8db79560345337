/*
 * Builds the loading screen's object tree in code and wires it to the ProgressBar it returns. The
 * canvas holds a full-size background and the bar; the bar object carries the slider and parents
 * the fill and the percentage label. Parents are created before their children, since each child
 * takes its parent's transform on creation.
 */
#include "game/Scenes/LoadingBarBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/Core/ProgressBar.h"

namespace game {

namespace {

// Anchors on the parent's corners plus a zero size delta make the rect exactly as large as its
// parent. The object must have been created with a RectTransform, as the cast result is
// dereferenced unchecked.
engine::RectTransform& Stretch(engine::GameObject& go) {
    auto& rect = *go.transformAs<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

}  // namespace

ProgressBar& BuildLoadingBar() {
    auto& canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = 100;

    auto& background = engine::GameObject::Create<engine::RectTransform>("Background", &canvasObject.transform());
    Stretch(background);
    background.AddComponent<engine::Image>().color = glm::vec4(0.11f, 0.16f, 0.27f, 1.0f);

    // A bar across the lower third of the portrait screen.
    auto& barObject = engine::GameObject::Create<engine::RectTransform>("LoadingBar", &canvasObject.transform());
    auto& barRect = *barObject.transformAs<engine::RectTransform>();
    // The anchors span 0.15 to 0.85, so a 1000-unit-wide canvas gives a 700-unit bar. Both y
    // anchors are equal, which leaves the height to the size delta alone.
    barRect.SetAnchorMin({0.15f, 0.25f});
    barRect.SetAnchorMax({0.85f, 0.25f});
    barRect.SetSizeDelta({0.0f, 48.0f});
    barObject.AddComponent<engine::Image>().color = glm::vec4(0.05f, 0.07f, 0.12f, 1.0f);
    auto& slider = barObject.AddComponent<engine::Slider>();
    // The bar only displays progress; player input must not move it.
    slider.SetInteractable(false);

    auto& fillArea = engine::GameObject::Create<engine::RectTransform>("FillArea", &barObject.transform());
    Stretch(fillArea);
    auto& fill = engine::GameObject::Create<engine::RectTransform>("Fill", &fillArea.transform());
    Stretch(fill);
    fill.AddComponent<engine::Image>().color = glm::vec4(0.98f, 0.73f, 0.18f, 1.0f);
    slider.SetFillRect(fill.transformAs<engine::RectTransform>());

    // Created after the fill area so that the text draws over the fill.
    auto& label = engine::GameObject::Create<engine::RectTransform>("Percent", &barObject.transform());
    Stretch(label);
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 36;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = glm::vec4(1.0f);

    auto& bar = barObject.AddComponent<ProgressBar>();
    bar.slider = &slider;
    bar.text = &text;
    return bar;
}

}  // namespace game
