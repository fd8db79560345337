/*
 * Checks which UI object a screen point hits, and which pointer events reach which handler in what
 * order. The recording components append short strings to one journal owned by the fixture. A test
 * queues pointer input, runs a frame so that it is delivered, then compares the journal as a
 * whole, so a missing, extra or misplaced event fails alike. Raycast tests need no frame: they
 * query right after changing the scene. The coordinates assume a 1080 by 1920 screen at canvas
 * scale 1, where position (0, 0) is pixel (540, 960).
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "support/CaseName.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Image;
using engine::PointerEventData;
using engine::RectTransform;
using testsupport::UiTest;

using Journal = std::vector<std::string>;

// Writes every event it gets to a journal as "tag:event".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Holds a reference, so the journal has to outlive the component. Several recorders can share
    // one journal, which makes the order of events between two objects visible.
    Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    PointerEventData last;

private:
    // Copies the event too, so a test can read its fields after dispatch has moved on. `last` is
    // overwritten by the next event whatever its kind; after a tap it holds the click.
    void Note(const char* what, PointerEventData& e) {
        journal_.push_back(tag_ + ":" + what);
        last = e;
    }
    Journal& journal_;
    std::string tag_;
};

// Handles the press and nothing else, so a drag that starts on its object has to find a receiver
// further up the hierarchy.
class OnlyDown : public engine::Component, public engine::IPointerDownHandler {
public:
    explicit OnlyDown(Journal& journal) : journal_(journal) {}
    void OnPointerDown(PointerEventData&) override { journal_.push_back("press:down"); }

private:
    Journal& journal_;
};

// The counterpart of OnlyDown: takes the three drag events but no down, up or click.
class DragOnly : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    explicit DragOnly(Journal& journal) : journal_(journal) {}
    void OnBeginDrag(PointerEventData&) override { journal_.push_back("area:begin"); }
    void OnDrag(PointerEventData&) override { journal_.push_back("area:drag"); }
    void OnEndDrag(PointerEventData&) override { journal_.push_back("area:end"); }

private:
    Journal& journal_;
};

class UiEventsTest : public UiTest {
protected:
    Recorder& Record(engine::Component& on, const std::string& tag) {
        return on.gameObject().AddComponent<Recorder>(journal, tag);
    }
    // Swapping leaves the journal empty, so the next comparison sees what came after this call and
    // not the earlier events again.
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
    Journal journal;
};

TEST_F(UiEventsTest, RaycastPicksTheTopmostTarget) {
    Canvas& canvas = MakeCanvas();
    // Back spans x 340 to 740 and y 760 to 1160, Front x 440 to 840 at the same height. BackChild
    // is centred 100 left of Back's centre: x 390 to 490, y 910 to 1010.
    Image& back = MakeImage(canvas.transform(), {0, 0}, {400, 400}, "Back");
    Image& front = MakeImage(canvas.transform(), {100, 0}, {400, 400}, "Front");  // later sibling: on top
    Image& child = MakeImage(back.transform(), {-100, 0}, {100, 100}, "BackChild");
    EXPECT_EQ(events().Raycast({640, 960}).gameObject, &front.gameObject());
    EXPECT_EQ(events().Raycast({400, 960}).gameObject, &child.gameObject());  // only under Back
    // Left of Front, and above the child's top edge at 1010, which leaves Back alone.
    EXPECT_EQ(events().Raycast({380, 1100}).gameObject, &back.gameObject());
    EXPECT_FALSE(events().Raycast({10, 10}).isValid());

    std::vector<engine::RaycastResult> all;
    // Results are listed topmost first. x 540 is past the child's right edge at 490, so two hits
    // remain.
    events().RaycastAll({540, 960}, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].graphic, &front);
    EXPECT_EQ(all[1].graphic, &back);

    // Moving Front first puts it below Back.
    front.transform().SetAsFirstSibling();
    EXPECT_EQ(events().Raycast({640, 960}).gameObject, &back.gameObject());
}

// The canvas with the lower order is created last, so going by creation alone would fail the first
// check.
TEST_F(UiEventsTest, CanvasSortingOrderBeatsCreationOrder) {
    Canvas& high = MakeCanvas(5, 0.0f, "High");
    Canvas& low = MakeCanvas(1, 0.0f, "Low");
    Image& onHigh = MakeFullImage(high.transform());
    Image& onLow = MakeFullImage(low.transform());
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &onHigh);
    low.sortingOrder = 9;
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &onLow);
    // Equal orders: the canvas enabled later is on top.
    high.sortingOrder = 9;
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &onLow);
    // Switching off and on counts as enabling anew, which makes High the later of the two while
    // both orders stay 9.
    high.SetEnabled(false);
    high.SetEnabled(true);
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &onHigh);
}

TEST_F(UiEventsTest, NonTargetsInactiveAndNonBlockingGroupsLetRaycastsThrough) {
    Canvas& canvas = MakeCanvas();
    Image& back = MakeFullImage(canvas.transform(), "Back");
    Image& front = MakeFullImage(canvas.transform(), "Front");
    // Both images fill the canvas, so whatever takes Front out shows up as a hit on Back. Each
    // switch is restored before the next is tried, so that it is tested alone.
    front.raycastTarget = false;
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &back);
    front.raycastTarget = true;
    front.SetEnabled(false);
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &back);
    front.SetEnabled(true);
    front.gameObject().SetActive(false);
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &back);
    front.gameObject().SetActive(true);
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &front);

    auto& group = front.gameObject().AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    Image& inner = MakeFullImage(front.transform(), "Inner");
    // The group covers its whole subtree: Inner, with no group of its own yet, is passed over
    // together with Front.
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &back);
    // A group that ignores its parents blocks again for its own subtree.
    auto& innerGroup = inner.gameObject().AddComponent<engine::CanvasGroup>();
    innerGroup.ignoreParentGroups = true;
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &inner);
    // A disabled group has no say.
    innerGroup.SetEnabled(false);
    group.SetEnabled(false);
    // With both groups off neither image is held back, and Inner wins as a child lying over its
    // parent.
    EXPECT_EQ(events().Raycast({540, 960}).graphic, &inner);
}

TEST_F(UiEventsTest, TapDeliversDownUpClickInOrder) {
    Canvas& canvas = MakeCanvas();
    Image& button = MakeImage(canvas.transform(), {0, 0}, {200, 200});
    Recorder& rec = Record(button, "b");
    Tap({550, 970});
    EXPECT_EQ(Take(), (Journal{"b:down", "b:up", "b:click"}));
    EXPECT_EQ(rec.last.position, glm::vec2(550, 970));
    EXPECT_EQ(rec.last.pressPosition, glm::vec2(550, 970));
    EXPECT_EQ(rec.last.pressEventCamera, nullptr);
    EXPECT_EQ(rec.last.pointerPress, &button.gameObject());
    EXPECT_FALSE(rec.last.dragging);
    EXPECT_EQ(rec.last.clickCount, 1);
}

// `move` is the offset from the press in pixels; `drags` tells whether that is far enough to start
// a drag.
struct ThresholdCase {
    glm::vec2 move;
    bool drags;
};

class DragThreshold : public UiEventsTest, public ::testing::WithParamInterface<ThresholdCase> {};

// One move across the threshold yields both begin and drag. On release, up comes before end, and
// there is no click even though the pointer is still over the pressed object.
TEST_P(DragThreshold, DragStartsAtTenPixelsFromThePress) {
    Canvas& canvas = MakeCanvas();
    Image& surface = MakeFullImage(canvas.transform());
    Record(surface, "s");
    const glm::vec2 press(500, 900);
    events().PointerDown(press);
    events().PointerMove(press + GetParam().move);
    events().PointerUp(press + GetParam().move);
    Tick();
    if (GetParam().drags) {
        EXPECT_EQ(Take(), (Journal{"s:down", "s:begin", "s:drag", "s:up", "s:end"}));
    } else {
        EXPECT_EQ(Take(), (Journal{"s:down", "s:up", "s:click"}));
    }
}

// (6, 8) is exactly 10 pixels long and drags, so the limit is inclusive and measured in a straight
// line, not on the longer axis. (6, 7) is about 9.2 long and does not drag, although its parts add
// up to 13.
INSTANTIATE_TEST_SUITE_P(UiEvents, DragThreshold,
                         ::testing::Values(ThresholdCase{{9, 0}, false}, ThresholdCase{{0, -9}, false},
                                           ThresholdCase{{11, 0}, true}, ThresholdCase{{0, 11}, true},
                                           ThresholdCase{{6, 8}, true}, ThresholdCase{{6, 7}, false}),
                         [](const auto& p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a coordinate such as -9 cannot go in as printed.
                             return "Move" + testsupport::CaseNumber(p.param.move.x) + "_" +
                                    testsupport::CaseNumber(p.param.move.y);
                         });

TEST_F(UiEventsTest, SmallMovesAddUpFromThePressPosition) {
    Canvas& canvas = MakeCanvas();
    Image& surface = MakeFullImage(canvas.transform());
    Recorder& rec = Record(surface, "s");
    events().PointerDown({100, 100});
    for (int x = 103; x <= 112; x += 3) events().PointerMove({static_cast<float>(x), 100});
    Tick();
    // 103, 106 and 109 stay under the threshold; 112 crosses it.
    EXPECT_EQ(Take(), (Journal{"s:down", "s:begin", "s:drag"}));
    EXPECT_TRUE(rec.last.dragging);
    // The delta counts from the previous pointer position, 112 - 109 = 3, whereas the threshold
    // counts from the press. The 9 pixels travelled before the drag began are not made up for.
    EXPECT_EQ(rec.last.delta, glm::vec2(3, 0));
    EXPECT_EQ(rec.last.pressPosition, glm::vec2(100, 100));
    events().PointerMove({130, 100});
    Tick();
    EXPECT_EQ(Take(), (Journal{"s:drag"}));
    // 130 - 112 = 18. Begin is not sent a second time for the same drag.
    EXPECT_EQ(rec.last.delta, glm::vec2(18, 0));
}

// A spans x 140 to 340 and B 740 to 940, so a single move carries the pointer from one to the
// other. B could handle the same events but gets none, not even the up released over it.
TEST_F(UiEventsTest, PressedObjectGetsUpAndDragsWhereverThePointerGoes) {
    Canvas& canvas = MakeCanvas();
    Image& a = MakeImage(canvas.transform(), {-300, 0}, {200, 200}, "A");
    Image& b = MakeImage(canvas.transform(), {300, 0}, {200, 200}, "B");
    Record(a, "a");
    Record(b, "b");
    events().PointerDown({240, 960});
    events().PointerMove({840, 960});
    events().PointerUp({840, 960});
    Tick();
    EXPECT_EQ(Take(), (Journal{"a:down", "a:begin", "a:drag", "a:up", "a:end"}));
}

// A click depends on where the press and the release land, not on the path between them.
TEST_F(UiEventsTest, ReleaseOverAnotherObjectIsNoClick) {
    Canvas& canvas = MakeCanvas();
    Image& a = MakeImage(canvas.transform(), {-300, 0}, {200, 200}, "A");
    Image& b = MakeImage(canvas.transform(), {300, 0}, {200, 200}, "B");
    Record(a, "a");
    Record(b, "b");
    // The recorders also handle drags; a threshold beyond the screen keeps this about clicks.
    events().pixelDragThreshold = 5000;
    events().PointerDown({240, 960});
    events().PointerUp({840, 960});
    Tick();
    EXPECT_EQ(Take(), (Journal{"a:down", "a:up"}));
    // Back over the pressed object before release: a click after all.
    events().PointerDown({240, 960});
    events().PointerMove({840, 960});
    events().PointerMove({250, 960});
    events().PointerUp({250, 960});
    Tick();
    EXPECT_EQ(Take(), (Journal{"a:down", "a:up", "a:click"}));
}

// The kinds of event climb separately from the hit Label. Down stops at Button; the drag events
// pass Button, which does not take them, and reach Area. Up and click find no handler on the way
// and leave no entry.
TEST_F(UiEventsTest, EventsBubbleToTheNearestHandlerOfEachKind) {
    Canvas& canvas = MakeCanvas();
    Image& area = MakeFullImage(canvas.transform(), "Area");
    area.gameObject().AddComponent<DragOnly>(journal);
    Image& button = MakeImage(area.transform(), {0, 0}, {300, 300}, "Button");
    button.gameObject().AddComponent<OnlyDown>(journal);
    MakeImage(button.transform(), {0, 0}, {100, 50}, "Label");  // hit first; has no handlers

    events().PointerDown({540, 960});
    events().PointerMove({600, 960});
    events().PointerUp({600, 960});
    Tick();
    EXPECT_EQ(Take(), (Journal{"press:down", "area:begin", "area:drag", "area:end"}));
    EXPECT_FALSE(events().pointerEventData().dragging);
}

TEST_F(UiEventsTest, HandlerDisabledMidPressHearsNothingMore) {
    Canvas& canvas = MakeCanvas();
    Image& surface = MakeFullImage(canvas.transform());
    Recorder& rec = Record(surface, "s");
    events().PointerDown({500, 500});
    // Delivers the down while the object is still active. Without this frame the whole gesture
    // would be handled after the deactivation, and the journal would lack even the down.
    Tick();
    surface.gameObject().SetActive(false);
    events().PointerMove({600, 500});
    events().PointerUp({600, 500});
    Tick();
    EXPECT_EQ(Take(), (Journal{"s:down"}));
    // Destroyed mid-press: nothing reaches it, nothing crashes.
    surface.gameObject().SetActive(true);
    events().PointerDown({500, 500});
    Tick();
    engine::Destroy(rec.gameObject());
    // Lets a frame pass between the destruction and the remaining input, while the press is still
    // held. `rec` and `surface` belong to the destroyed object and must not be used from here on.
    Tick();
    events().PointerMove({600, 500});
    events().PointerUp({600, 500});
    Tick();
    EXPECT_EQ(Take(), (Journal{"s:down"}));
}

// Here the caller passes the pointer's current state, and the event system compares it with the
// state before. Five samples hold one change to pressed and one back, hence one down and one up.
TEST_F(UiEventsTest, SubmitPointerTurnsEdgesIntoDownAndUp) {
    Canvas& canvas = MakeCanvas();
    Image& surface = MakeFullImage(canvas.transform());
    Record(surface, "s");
    events().SubmitPointer({100, 100}, false);  // hover only
    events().SubmitPointer({100, 100}, true);
    events().SubmitPointer({100, 100}, true);  // held still
    // 50 pixels from the press, past the threshold of 10, so this sample starts the drag and the
    // release brings no click.
    events().SubmitPointer({100, 150}, true);  // moved while held
    events().SubmitPointer({100, 150}, false);
    Tick();
    EXPECT_EQ(Take(), (Journal{"s:down", "s:begin", "s:drag", "s:up", "s:end"}));
    EXPECT_FALSE(events().isPointerDown());
}

TEST_F(UiEventsTest, PointerOverUi) {
    Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage(canvas.transform(), {0, 0}, {200, 200});
    EXPECT_FALSE(events().IsPointerOverGameObject());  // no pointer yet
    events().PointerMove({540, 960});
    Tick();
    EXPECT_TRUE(events().IsPointerOverGameObject());
    events().PointerMove({50, 50});
    Tick();
    EXPECT_FALSE(events().IsPointerOverGameObject());
    events().PointerMove({540, 960});
    Tick();
    // No frame runs after this change, so the query has to judge the scene as it is now rather
    // than repeat the last frame's answer.
    panel.raycastTarget = false;
    EXPECT_FALSE(events().IsPointerOverGameObject());
}

TEST_F(UiEventsTest, InputQueuedByAHandlerWaitsForTheNextFrame) {
    Canvas& canvas = MakeCanvas();
    Image& surface = MakeFullImage(canvas.transform());
    class Requeue : public engine::Component, public engine::IPointerClickHandler {
    public:
        explicit Requeue(Journal& j) : journal_(j) {}
        void OnPointerClick(PointerEventData& e) override {
            journal_.push_back("click");
            // Ends the chain after one repeat: the first click makes the size 1 and queues another
            // tap, the second makes it 2 and queues nothing.
            if (journal_.size() < 2) {
                engine::EventSystem::current().PointerDown(e.position);
                engine::EventSystem::current().PointerUp(e.position);
            }
        }

    private:
        Journal& journal_;
    };
    surface.gameObject().AddComponent<Requeue>(journal);
    Tap({10, 10});
    // Had the queued tap been handled within the same frame, the size would already be 2 here.
    EXPECT_EQ(journal.size(), 1u);
    Tick();
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
