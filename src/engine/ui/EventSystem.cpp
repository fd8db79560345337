/*
 * Queues pointer, text and key input, then replays it in order once per frame as calls on handler
 * components. Each pointer event raycasts, updates hover, and then runs the press, drag or release
 * steps, while text and keys go to the selected object. Between events the objects involved are
 * held in handles, and SyncPointers copies them into the raw pointers of data_ that handlers read.
 * Handlers may destroy or disable objects at any step, so targets are looked up again before each
 * call. The canvases are laid out once per batch, before its first event.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kDoubleClickSeconds = 0.3f;  // real time

bool Usable(const Component& c) {
    return !c.IsDestroying() && c.isActiveAndEnabled();
}

template <class H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (dynamic_cast<H*>(c.get()) && Usable(*c)) return true;
    }
    return false;
}

// Calls `fn` on every usable handler H of `go`. Handlers are gathered first, since a handler may
// add components; each is re-checked before its call, since an earlier one may disable it.
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    // The handler pointer is used only while the handle beside it still resolves, so a component
    // destroyed by an earlier handler is skipped.
    std::vector<std::pair<Handle<Component>, H*>> handlers;
    for (const auto& c : go->components()) {
        if (auto* h = dynamic_cast<H*>(c.get()); h && Usable(*c)) handlers.emplace_back(c.get(), h);
    }
    for (auto& [component, handler] : handlers) {
        if (Component* c = component.Get(); c && Usable(*c)) fn(*handler);
    }
    // Tells whether there were usable handlers at the start, even if an earlier one then disabled
    // the rest.
    return !handlers.empty();
}

template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parentObject()) {
        if (HasHandler<H>(*g)) return g;
    }
    return nullptr;
}

template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    // Returns the object that was found, which the caller can use as the owner of the event.
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

bool HasDragHandler(const GameObject& go) {
    // One of the three interfaces is enough to take the drag; Execute later skips those the object
    // lacks.
    return HasHandler<IDragHandler>(go) || HasHandler<IBeginDragHandler>(go) ||
           HasHandler<IEndDragHandler>(go);
}

GameObject* GetDragHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parentObject()) {
        if (HasDragHandler(*g)) return g;
    }
    return nullptr;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* obj) {
    for (const GameObject* g = obj; g; g = g->parentObject()) {
        if (g == ancestor) return true;
    }
    return false;
}

}  // namespace

EventSystem& EventSystem::current() {
    return Engine::Current().system<EventSystem>();
}

void EventSystem::OnInput() {
    ProcessQueuedInput();
}

void EventSystem::SubmitPointer(glm::vec2 position, bool pressed) {
    // Compared with the state after the queued input, not the handled one: submitting true, true,
    // false in one frame queues a down, a move and an up.
    if (pressed && !queuedDown_) {
        PointerDown(position);
    } else if (!pressed && queuedDown_) {
        PointerUp(position);
    } else {
        PointerMove(position);
    }
}

void EventSystem::PointerDown(glm::vec2 position) {
    queue_.emplace_back(PointerInput{PointerInput::Kind::Down, position});
    queuedDown_ = true;
}

void EventSystem::PointerMove(glm::vec2 position) {
    queue_.emplace_back(PointerInput{PointerInput::Kind::Move, position});
}

void EventSystem::PointerUp(glm::vec2 position) {
    queue_.emplace_back(PointerInput{PointerInput::Kind::Up, position});
    queuedDown_ = false;
}

void EventSystem::ProcessText(std::string utf8) {
    queue_.emplace_back(TextInput{std::move(utf8)});
}

void EventSystem::ProcessKey(Key key) {
    queue_.emplace_back(KeyInput{key});
}

void EventSystem::ProcessQueuedInput() {
    // Leaves before the layout, so a frame without input costs nothing here.
    if (queue_.empty()) return;
    // Input queued by a handler waits for the next frame.
    std::vector<Input> batch;
    batch.swap(queue_);
    Engine::Current().system<CanvasSystem>().UpdateLayout();
    for (const Input& input : batch) {
        if (const auto* p = std::get_if<PointerInput>(&input)) {
            switch (p->kind) {
                case PointerInput::Kind::Down:
                    HandleDown(p->position);
                    break;
                case PointerInput::Kind::Move:
                    HandleMove(p->position);
                    break;
                case PointerInput::Kind::Up:
                    HandleUp(p->position);
                    break;
            }
        } else if (const auto* t = std::get_if<TextInput>(&input)) {
            // The selection is read for each input, so a press earlier in the batch already
            // decides who gets the text after it.
            Execute<ITextInputHandler>(selected_.Get(),
                                       [t](ITextInputHandler& h) { h.ProcessText(t->text); });
        } else if (const auto* k = std::get_if<KeyInput>(&input)) {
            Execute<ITextInputHandler>(selected_.Get(), [k](ITextInputHandler& h) { h.ProcessKey(k->key); });
        }
    }
}

void EventSystem::SyncPointers() {
    // A handle to a destroyed object gives null, so syncing before handler calls keeps stale
    // pointers out of data_.
    data_.pointerPress = press_.Get();
    data_.rawPointerPress = rawPress_.Get();
    data_.pointerDrag = drag_.Get();
    data_.pointerEnter = enter_.Get();
}

void EventSystem::MoveTo(glm::vec2 position) {
    // The first event has no earlier position to measure from, so its delta is zero.
    data_.delta = hasPointer_ ? position - data_.position : glm::vec2(0.0f);
    data_.position = position;
    hasPointer_ = true;
    data_.pointerCurrentRaycast = RaycastLaidOut(position);
    UpdateHover(data_.pointerCurrentRaycast.gameObject);
}

void EventSystem::UpdateHover(GameObject* target) {
    GameObject* old = enter_.Get();
    if (old == target) return;
    // Objects above both the old and the new target keep the pointer: they hear nothing.
    GameObject* common = nullptr;
    if (old) {
        for (GameObject* g = target; g; g = g->parentObject()) {
            // Finds the nearest shared ancestor. With old A/B/C and target A/B/D it is B: C hears
            // exit, D hears enter, A and B hear nothing.
            if (IsAncestorOrSelf(g, old)) {
                common = g;
                break;
            }
        }
    }
    // Set before the calls, so exit handlers already see the new pointerEnter.
    enter_ = target;
    SyncPointers();
    for (GameObject* g = old; g && g != common; g = g->parentObject()) {
        Execute<IPointerExitHandler>(g, [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    for (GameObject* g = target; g && g != common; g = g->parentObject()) {
        Execute<IPointerEnterHandler>(g, [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    // Pressing a child of the selected object finds the same select handler and keeps the
    // selection. Anything else clears it, without selecting the new object here.
    if (GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
    // Select and deselect handlers run inside this method, so a nested call would change the
    // selection halfway through.
    if (selecting_) {
        Log::Warning("EventSystem::SetSelectedGameObject called from a select or deselect handler; ignored");
        return;
    }
    GameObject* old = selected_.Get();
    if (old == obj) return;
    selecting_ = true;
    // Changed before the handlers run, so both of them see the new selection.
    selected_ = obj;
    // The deselect handler may destroy the new object; the handle then gives null and Execute does
    // nothing.
    Handle<GameObject> newSelection(obj);
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(newSelection.Get(), [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::HandleDown(glm::vec2 position) {
    // A second down without an up ends the first press where the pointer was, so its handlers
    // still get their up and end drag.
    if (pointerDown_) HandleUp(data_.position);
    MoveTo(position);
    // MoveTo has just measured the jump to the press point, which must not count as movement of
    // this press.
    data_.delta = glm::vec2(0.0f);
    data_.pressPosition = position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    data_.pressEventCamera = nullptr;
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.useDragThreshold = true;
    data_.used = false;
    pointerDown_ = true;

    // Held by handle because the deselect and down handlers below may destroy the object.
    Handle<GameObject> over(data_.pointerCurrentRaycast.gameObject);
    // Comes before the down handlers, so an object that selects itself in OnPointerDown is not
    // cleared straight away.
    DeselectIfSelectionChanged(over.Get());
    // The last press is forgotten first: down handlers see no pointerPress or pointerDrag, only
    // the raw object that was hit.
    press_.Reset();
    drag_.Reset();
    rawPress_ = over;
    SyncPointers();
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        over.Get(), [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // Without a down handler the press falls to the nearest click handler, then to the nearest up
    // handler.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over.Get());
    if (!pressed) pressed = GetEventHandler<IPointerUpHandler>(over.Get());
    press_ = pressed;
    drag_ = GetDragHandler(over.Get());
    SyncPointers();
    Execute<IInitializePotentialDragHandler>(
        drag_.Get(), [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::HandleMove(glm::vec2 position) {
    MoveTo(position);
    if (!pointerDown_ || !drag_ || !data_.IsPointerMoving()) return;
    SyncPointers();
    if (!data_.dragging) {
        const glm::vec2 moved = position - data_.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 36 +
        // 64 = 100 and starts the drag.
        if (!data_.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            data_.dragging = true;
            // Once a drag has begun, the release no longer counts as a click.
            data_.eligibleForClick = false;
            Execute<IBeginDragHandler>(drag_.Get(), [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        }
    }
    // Not an else: the move that begins a drag also sends its first OnDrag.
    if (data_.dragging) {
        SyncPointers();
        Execute<IDragHandler>(drag_.Get(), [this](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void EventSystem::HandleUp(glm::vec2 position) {
    // An up without a press only moves the pointer.
    if (!pointerDown_) {
        HandleMove(position);
        return;
    }
    // Catches up with the release point first, so a drag gets its last step and hover is right
    // before the up.
    if (!hasPointer_ || position != data_.position) HandleMove(position);
    // Cast again because handlers may have changed the scene since the last cast.
    data_.pointerCurrentRaycast = RaycastLaidOut(position);
    SyncPointers();
    Execute<IPointerUpHandler>(press_.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });

    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(data_.pointerCurrentRaycast.gameObject);
    // Needs a live press target that is also the nearest click handler under the release, and no
    // drag since the press.
    if (press_ && press_.Get() == clickTarget && data_.eligibleForClick) {
        const float now = Time::realtimeSinceStartup();
        // Each click is timed from the one before: clicks at 1.0, 1.2 and 1.6 seconds count 1, 2
        // and then 1 again.
        data_.clickCount =
            (data_.clickCount > 0 && now - data_.clickTime < kDoubleClickSeconds) ? data_.clickCount + 1 : 1;
        data_.clickTime = now;
        SyncPointers();
        Execute<IPointerClickHandler>(press_.Get(),
                                      [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    // End drag comes after up and click, and the flags are reset only below, so its handlers still
    // see dragging as true.
    if (data_.dragging) {
        SyncPointers();
        Execute<IEndDragHandler>(drag_.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    pointerDown_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_.Reset();
    rawPress_.Reset();
    drag_.Reset();
    // A finger leaves the screen with the release: nothing stays hovered.
    UpdateHover(nullptr);
    // UpdateHover returns early if nothing was hovered, so the cleared press and drag are copied
    // here in any case.
    SyncPointers();
}

RaycastResult EventSystem::RaycastLaidOut(glm::vec2 screenPoint) {
    std::vector<Canvas*> canvases;
    Engine::Current().system<CanvasSystem>().CollectCanvases(canvases);
    std::vector<RaycastResult> hits;
    // Canvases come in draw order, so walking backwards starts at the topmost and the first one
    // with a hit wins.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        hits.clear();
        (*it)->Raycast(screenPoint, hits);
        if (!hits.empty()) return hits.back();
    }
    return {};
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    RectTransform::PassScope pass;  // no game code runs until the hits are back
    auto& system = Engine::Current().system<CanvasSystem>();
    system.UpdateLayout();
    std::vector<Canvas*> canvases;
    system.CollectCanvases(canvases);
    std::vector<RaycastResult> hits;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        hits.clear();
        (*it)->Raycast(screenPoint, hits);
        // Each canvas lists its hits bottom to top; reversing them keeps the whole list topmost
        // first.
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
}

RaycastResult EventSystem::Raycast(glm::vec2 screenPoint) {
    RectTransform::PassScope pass;  // no game code runs until the hit is back
    Engine::Current().system<CanvasSystem>().UpdateLayout();
    return RaycastLaidOut(screenPoint);
}

bool EventSystem::IsPointerOverGameObject() {
    // Before the first pointer event the stored position means nothing.
    if (!hasPointer_) return false;
    return Raycast(data_.position).isValid();
}

}  // namespace engine
