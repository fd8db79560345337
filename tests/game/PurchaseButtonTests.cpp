/*
 * Checks the purchase button on hand-built objects: the price shown as plain digits, and the two
 * child objects that stand for its enabled and disabled looks. The button reaches its parts
 * through fields the test fills in, and any of them may be left empty.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Views/Panels/Common/PurchaseButton.h"
#include "support/EngineTest.h"

namespace {

using PurchaseButtonTest = testsupport::EngineTest;

TEST_F(PurchaseButtonTest, ShowsThePriceAndExactlyOneLook) {
    auto& go = engine::GameObject::Create<engine::RectTransform>("Buy");
    auto& label = engine::GameObject::Create<engine::RectTransform>("Price", &go.transform());
    auto& on = engine::GameObject::Create<engine::RectTransform>("Enabled", &go.transform());
    auto& off = engine::GameObject::Create<engine::RectTransform>("Disabled", &go.transform());
    auto& button = go.AddComponent<game::PurchaseButton>();
    button.price = &label.AddComponent<engine::Text>();
    button.enabledState = &on;
    button.disabledState = &off;

    button.SetPrice(250);
    EXPECT_EQ(button.price->text, "250");
    // The order switches the look in both directions, and after each call one child is active and
    // the other is not.
    for (bool canPay : {false, true, false}) {
        button.SetState(canPay);
        EXPECT_EQ(on.activeSelf(), canPay);
        EXPECT_EQ(off.activeSelf(), !canPay);
    }
}

TEST_F(PurchaseButtonTest, MissingPartsAreSkipped) {
    auto& go = engine::GameObject::Create<engine::RectTransform>("Buy");
    // None of the three fields is set, so both setters meet null references and must do nothing
    // with them.
    auto& button = go.AddComponent<game::PurchaseButton>();
    button.SetPrice(5);
    button.SetState(true);
    EXPECT_EQ(button.Button(), nullptr);
}

}  // namespace
