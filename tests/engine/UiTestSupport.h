/*
 * Builds small UI trees for engine tests and sends them pointer input. A canvas comes first,
 * because rects and images are created under a parent transform, and the layout is set before an
 * image component is added. Tap then sends a press and a release through the event system and runs
 * one tick, so a test can check the result straight after it.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace testsupport {

// An engine with a portrait screen and helpers to build UI trees.
class UiTest : public EngineTest {
protected:
    // The screen centre is therefore (540, 960), where a rect anchored in the middle at {0, 0} is
    // pressed.
    UiTest() { engine::Screen::SetSize(1080, 1920); }

    static engine::Canvas& MakeCanvas(int sortingOrder = 0, float match = 0.0f, std::string name = "Canvas") {
        auto& go = engine::GameObject::Create<engine::RectTransform>(std::move(name));
        auto& canvas = go.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        canvas.matchWidthOrHeight = match;
        return canvas;
    }

    // The cast result is dereferenced unchecked, so the object must have been created with a
    // RectTransform.
    static engine::RectTransform& Rt(engine::Component& c) {
        return *c.gameObject().transformAs<engine::RectTransform>();
    }

    // A rect with a fixed size, anchored at `anchor` with its pivot there too.
    static engine::RectTransform& MakeRect(engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                                           std::string name = "Rect", glm::vec2 anchor = glm::vec2(0.5f)) {
        auto& go = engine::GameObject::Create<engine::RectTransform>(std::move(name), &parent);
        auto& rt = *go.transformAs<engine::RectTransform>();
        // With both anchors on one point the size delta is the whole size, and the position is
        // measured from that point.
        rt.SetAnchorMin(anchor);
        rt.SetAnchorMax(anchor);
        rt.SetPivot(anchor);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    // An image filling `parent` entirely.
    static engine::Image& MakeFullImage(engine::Transform& parent, std::string name = "Image") {
        auto& go = engine::GameObject::Create<engine::RectTransform>(std::move(name), &parent);
        auto& rt = *go.transformAs<engine::RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        // Between stretched anchors the size delta is added to the parent's size, so zero is an
        // exact fit.
        rt.SetSizeDelta({0, 0});
        return go.AddComponent<engine::Image>();
    }

    static engine::Image& MakeImage(engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                                    std::string name = "Image") {
        return MakeRect(parent, position, size, std::move(name)).gameObject().AddComponent<engine::Image>();
    }

    engine::EventSystem& events() { return engine().system<engine::EventSystem>(); }

    // Press, optionally move through `path`, release at the last point; one frame.
    void Tap(glm::vec2 at) {
        events().PointerDown(at);
        events().PointerUp(at);
        Tick();
    }
};

}  // namespace testsupport
