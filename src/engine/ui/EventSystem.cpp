/*
 * Turns the mouse and touch state of each frame into pointer, click, drag, scroll and selection
 * events on UI objects. The enabled systems stand in one shared list, and its front entry is run
 * by the input hook after the canvases are laid out. For each pointer it finds the object
 * underneath, reusing the last cast when nothing relevant changed, then handles press and release,
 * then hovering, then dragging. What must last between frames, such as the pressed, dragged and
 * hovered objects, lives in the pointer's event data, kept by pointer id.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

namespace {
// Never freed: systems of the last world may still unregister while the process exits.
std::vector<EventSystem*>& Systems() {
    static auto* all = new std::vector<EventSystem*>();
    return *all;
}
// Does nothing for a system that is not in the list, so the destructor, OnEnable and OnDisable can
// all call it freely.
void Unregister(EventSystem* s) {
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

// Pointer ids for mouse buttons 0, 1 and 2. Touches share the pointers_ map under their finger
// ids, so these values must stay distinct from those.
constexpr int kMouseIds[3] = {-1, -2, -3};
// Seconds of unscaled time between two presses on the same object for them to count as one series.
constexpr float kDoubleClickTime = 0.3f;

// True when `l` lies in front of `r`. The first criterion that differs decides, so within one
// raycaster and sorting layer a hit of sorting order 5 beats one of order 2 whatever their
// distances. The index comes last and keeps the remaining ties in a fixed order.
bool Less(const RaycastResult& l, const RaycastResult& r) {
    BaseRaycaster* lm = l.module.get();
    BaseRaycaster* rm = r.module.get();
    // Cameras and raycaster priorities only matter between hits of different raycasters.
    if (lm != rm && lm && rm) {
        Camera* lc = lm->eventCamera();
        Camera* rc = rm->eventCamera();
        if (lc && rc && lc->depth() != rc->depth()) return lc->depth() > rc->depth();
        if (lm->sortOrderPriority() != rm->sortOrderPriority())
            return lm->sortOrderPriority() > rm->sortOrderPriority();
        if (lm->renderOrderPriority() != rm->renderOrderPriority())
            return lm->renderOrderPriority() > rm->renderOrderPriority();
    }
    if (l.sortingLayer != r.sortingLayer) return l.sortingLayer > r.sortingLayer;
    if (l.sortingOrder != r.sortingOrder) return l.sortingOrder > r.sortingOrder;
    // Depths are compared only under the same root raycaster; otherwise the decision falls to
    // distance.
    if (l.depth != r.depth && lm && rm && lm->rootRaycaster() == rm->rootRaycaster())
        return l.depth > r.depth;
    if (l.distance != r.distance) return l.distance < r.distance;
    return l.index < r.index;
}

// The nearest object that is `a` or `b` themselves or a parent of both. Climbing from `a` in the
// outer loop makes the first match the lowest one. Null when either is null or they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}
}  // namespace

EventSystem::EventSystem() = default;

// A copy takes over the drag threshold but none of the pointers, remembered casts or selection.
EventSystem::EventSystem(const EventSystem& other)
    : ScriptBehaviour(other), dragThreshold_(other.dragThreshold_) {}

EventSystem::~EventSystem() {
    Unregister(this);
}

// The front of the list leads; the order is that of enabling unless set_current changed it.
EventSystem* EventSystem::current() {
    auto& v = Systems();
    return v.empty() ? nullptr : v.front();
}

void EventSystem::set_current(EventSystem* system) {
    if (!system) return;
    auto& v = Systems();
    if (std::find(v.begin(), v.end(), system) == v.end()) return;  // only an enabled one can lead
    // Taken out before going in at the front, so the system stays in the list once.
    Unregister(system);
    v.insert(v.begin(), system);
}

void EventSystem::OnEnable() {
    // Keeps the list free of duplicates, and puts a system that is enabled again at the end.
    Unregister(this);
    Systems().push_back(this);
    if (Systems().size() > 1)
        Debug::LogWarning("More than one EventSystem is enabled; only the first one handles input");
}

void EventSystem::OnDisable() {
    Unregister(this);
    // Presses, drags and hovers are forgotten without up, end-drag or exit events; enabling again
    // starts with new pointers and casts.
    pointers_.clear();
    lastCasts_.clear();
}

void EventSystem::Install(Engine& engine) {
    engine.AddFrameHook(FramePhase::Input, [] {
        // Layout comes before input, so that casts meet rectangles that fit this frame's screen.
        // The leading system is looked up on each run, so a change of it needs no new hook.
        Canvas::ForceUpdateCanvases();
        if (EventSystem* es = current()) es->Process();
    });
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Handlers of the two events below may not change the selection themselves: a nested call is
    // logged and dropped.
    if (selecting_) {
        Debug::LogError("SetSelectedGameObject was called while selecting: " + (go ? go->name() : "null"));
        return;
    }
    if (selected_.get() == go) return;
    selecting_ = true;
    BaseEventData data(this);
    // OnDeselect goes out while selected_ still names the old object; by the time of OnSelect it
    // names the new one.
    if (GameObject* old = selected_.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, "OnDeselect",
                                                 [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = Ref<GameObject>(go);
    if (go)
        ExecuteEvents::Execute<ISelectHandler>(go, "OnSelect", [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

// Tells of the hover state left by the last processing; false for an id that has no pointer.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = GetLastPointerEventData(pointerId);
    return p && p->pointerEnter;
}

// The system owns the data. A touch's entry is destroyed when the finger lifts, so the pointer
// must not be kept across frames.
const PointerEventData* EventSystem::GetLastPointerEventData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// Fills `results` with the hits of all raycasters, front to back. As a side effect it leaves in
// lastCastOnScreenOnly_ whether the result may be reused, which Cast reads afterwards.
void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    // Asked for every pointer on every frame: the list keeps its storage (a nested call makes its
    // own).
    static auto* spare = new std::vector<BaseRaycaster*>();
    std::vector<BaseRaycaster*> casters;
    casters.swap(*spare);
    BaseRaycaster::all(casters);
    lastCastOnScreenOnly_ = true;
    for (BaseRaycaster* r : casters) {
        // Screen canvases are laid out from the screen and their camera, and a change there counts
        // as one of the interface; a world canvas, or one that lets the scene block it, is not.
        auto* graphics = dynamic_cast<GraphicRaycaster*>(r);
        Canvas* canvas = graphics ? graphics->canvas() : nullptr;
        const RenderMode mode = canvas ? canvas->renderMode() : RenderMode::WorldSpace;
        const bool sceneBlocks =
            graphics && (graphics->blockingObjects() == GraphicRaycaster::BlockingObjects::ThreeD ||
                         graphics->blockingObjects() == GraphicRaycaster::BlockingObjects::All);
        if (mode == RenderMode::WorldSpace || (mode == RenderMode::ScreenSpaceCamera && sceneBlocks))
            lastCastOnScreenOnly_ = false;
        Ref<BaseRaycaster> keep(r);
        // As Engine::Guard, the context named only when there is something to report.
        auto context = [r] { return "BaseRaycaster.Raycast (object '" + r->gameObject()->name() + "')"; };
        // One raycaster that throws is reported and the others still get their turn; hits already
        // in the list stay there.
        try {
            r->Raycast(eventData, results);
        } catch (const std::exception& e) {
            Engine::ReportException(context(), typeid(e).name(), e.what());
        } catch (...) {
            Engine::ReportException(context(), "unknown", "non-standard exception");
        }
    }
    // Keeps the larger of the two buffers, since a nested call may have left its own in `spare`.
    if (spare->capacity() < casters.capacity()) spare->swap(casters);
    // A stable insertion sort: the hits under a pointer are few, and it needs no buffer.
    for (size_t i = 1; i < results.size(); ++i)
        for (size_t j = i; j > 0 && Less(results[j], results[j - 1]); --j)
            std::swap(results[j], results[j - 1]);
}

// Finds or makes the data of a pointer. Each lives in its own allocation, so a reference stays
// valid while others are added; ProcessMouse relies on this when it holds `left` and asks for the
// other buttons.
PointerEventData& EventSystem::Pointer(int id, bool& created) {
    auto& slot = pointers_[id];
    created = !slot;
    if (created) {
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = id;
    }
    return *slot;
}

RaycastResult EventSystem::FirstHit(PointerEventData& e) {
    static auto* spare = new std::vector<RaycastResult>();
    std::vector<RaycastResult> results;
    results.swap(*spare);
    RaycastAll(e, results);
    RaycastResult first;
    // The list is sorted, so the first hit that still has an object is the front one. Without any,
    // the default result is returned.
    for (const RaycastResult& r : results)
        if (r.gameObject) {
            first = r;
            break;
        }
    // Emptied before it is stored, so no references to objects linger in the spare buffer.
    results.clear();
    if (spare->capacity() < results.capacity()) spare->swap(results);
    return first;
}

// Whether the last hit of this pointer can stand for this frame too: same position, same screen
// size, no interface change noted since, and a cast that involved only screen canvases. A button
// going down or up forces a new cast, so clicks are decided on a current hit.
bool EventSystem::CastStillHolds(int pointerId, Vector2 position, bool buttonChanged) const {
    if (buttonChanged) return false;
    auto it = lastCasts_.find(pointerId);
    if (it == lastCasts_.end()) return false;
    const LastCast& last = it->second;
    return last.reusable && last.position.x == position.x && last.position.y == position.y &&
           last.interfaceChanges == InterfaceChanges::count() && last.screenWidth == Screen::width() &&
           last.screenHeight == Screen::height();
}

void EventSystem::Cast(PointerEventData& e) {
    e.pointerCurrentRaycast = FirstHit(e);
    LastCast& last = lastCasts_[e.pointerId];
    last.position = e.position;
    // Counted after the cast: laying out during it is part of what was seen.
    last.interfaceChanges = InterfaceChanges::count();
    last.screenWidth = Screen::width();
    last.screenHeight = Screen::height();
    // Set by RaycastAll inside FirstHit above, so it has to be read after that call and before
    // another cast.
    last.reusable = lastCastOnScreenOnly_;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    bool fingers = false;
    // One real finger is enough to make the frame a touch frame; the mouse is then not read at
    // all.
    for (int i = 0; i < Input::touchCount() && !fingers; ++i)
        fingers = !Input::GetTouch(i).fromMouse;
    if (fingers) {
        ProcessTouches();
    } else {
        ProcessMouse();
    }
}

void EventSystem::ProcessMouse() {
    bool created = false;
    PointerEventData& left = Pointer(kMouseIds[0], created);
    Vector3 mp = Input::mousePosition();
    Vector2 pos{mp.x, mp.y};
    // A new pointer starts where the mouse is, so its first delta is zero and not a jump from the
    // origin. Later, a move from (100, 100) to (103, 104) gives (3, 4).
    if (created) left.position = pos;
    left.delta = pos - left.position;
    left.position = pos;
    left.scrollDelta = Input::mouseScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    bool buttonChanged = false;
    for (int b = 0; b < 3; ++b)
        buttonChanged = buttonChanged || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b);
    // One cast serves all three buttons: the left pointer makes it and the others copy the hit
    // below.
    if (created || !CastStillHolds(left.pointerId, pos, buttonChanged)) Cast(left);

    PointerEventData* buttons[3] = {&left, nullptr, nullptr};
    for (int b = 1; b < 3; ++b) {
        PointerEventData& p = Pointer(kMouseIds[b], created);
        p.position = left.position;
        p.delta = left.delta;
        p.scrollDelta = left.scrollDelta;
        p.pointerCurrentRaycast = left.pointerCurrentRaycast;
        p.pointerEnter = left.pointerEnter;  // hovering is the left button's; the others share it
        p.button = static_cast<PointerEventData::InputButton>(b);
        buttons[b] = &p;
    }

    // A press must come before the drag step, which needs the drag target that the press finds. A
    // release clears that target, so no OnDrag follows OnEndDrag in the same frame.
    ProcessPress(left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    ProcessMove(left);
    ProcessDrag(left);
    for (int b = 1; b < 3; ++b) {
        ProcessPress(*buttons[b], Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
        ProcessDrag(*buttons[b]);
    }

    if (left.IsScrolling()) {
        GameObject* over = left.pointerCurrentRaycast.gameObject.get();
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, "OnScroll",
                                                        [&](IScrollHandler& h) { h.OnScroll(left); });
    }
}

void EventSystem::ProcessTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        if (touch.fromMouse) continue;  // the mouse is read as a mouse
        bool created = false;
        PointerEventData& p = Pointer(touch.fingerId, created);
        bool pressed = touch.phase == TouchPhase::Began;
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (created) p.position = touch.position;
        // A touch that begins has not moved yet, even if data for its finger id already exists.
        p.delta = pressed ? Vector2::zero() : touch.position - p.position;
        p.position = touch.position;
        p.button = PointerEventData::InputButton::Left;
        if (touch.phase == TouchPhase::Canceled) {
            // With nothing under the pointer the release cannot match the click target, so a
            // cancelled touch does not click. Up and end-drag events are still sent to the objects
            // that were pressed and dragged.
            p.pointerCurrentRaycast.Clear();
        } else if (created || !CastStillHolds(p.pointerId, p.position, pressed || released)) {
            Cast(p);
        }
        ProcessPress(p, pressed, released, true);
        if (!released) {
            ProcessMove(p);
            ProcessDrag(p);
        } else {
            // Destroys the data behind `p`, which must not be used after this. The next touch with
            // this id starts as a new pointer.
            pointers_.erase(touch.fingerId);
            lastCasts_.erase(touch.fingerId);
        }
    }
}

// Clears the selection when the press lands outside the selected object, empty space included. A
// press on a child of the selected object finds that same object as its select handler and keeps
// it. It runs before OnPointerDown, whose handlers can then make a new selection.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released, bool touch) {
    GameObject* over = e.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        e.eligibleForClick = true;
        e.delta = Vector2::zero();
        e.dragging = false;
        // Switched on before OnInitializePotentialDrag below, so a handler there can turn it off
        // and have the drag start at the first movement.
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        DeselectIfSelectionChanged(over);
        // A finger has no hover before it lands, so it enters here, ahead of OnPointerDown. The
        // mouse gets its enter events from ProcessMove.
        if (touch && e.pointerEnter.get() != over) HandlePointerExitAndEnter(e, over);

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // Without a down handler the click target counts as pressed, so that repeated clicks on it
        // can still be recognised through lastPress.
        if (!newPressed) newPressed = newClick;
        float now = Time::unscaledTime();
        if (newPressed && newPressed == e.lastPress.get()) {
            // Presses on one object at 10.0, 10.2 and 10.6 seconds count 1, 2 and 1: the gap of
            // 0.2 is short enough, the gap of 0.4 is not.
            e.clickCount = now - e.clickTime < kDoubleClickTime ? e.clickCount + 1 : 1;
        } else {
            e.clickCount = 1;
        }
        e.pointerPress = Ref<GameObject>(newPressed);
        e.rawPointerPress = Ref<GameObject>(over);
        e.pointerClick = Ref<GameObject>(newClick);
        e.clickTime = now;
        // The drag target may be a parent of the pressed object. When there is none, ProcessDrag
        // has nothing to do for this press.
        e.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
        if (GameObject* drag = e.pointerDrag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, "OnInitializePotentialDrag",
                [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    }
    if (released) {
        over = e.pointerCurrentRaycast.gameObject.get();
        if (GameObject* press = e.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, "OnPointerUp",
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // Read again because the up handlers were given `e` and may have changed it.
        over = e.pointerCurrentRaycast.gameObject.get();
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        GameObject* click = e.pointerClick.get();
        // Press and release are compared by the object that handles the click, not by the graphic
        // hit: pressing a button's label and releasing over its icon still clicks the button.
        // ProcessDrag withdraws the eligibility when a drag takes over.
        if (click && click == clickHandler && e.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        } else if (e.pointerDrag && e.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, "OnDrop",
                                                          [&](IDropHandler& h) { h.OnDrop(e); });
        }
        e.eligibleForClick = false;
        // Saved before the reset, for the click count of the next press. It is empty if a drag
        // already ended the press, and the count then starts again at 1.
        e.lastPress = e.pointerPress;
        e.pointerPress.reset();
        e.rawPointerPress.reset();
        e.pointerClick.reset();
        // OnEndDrag follows OnDrop, and both see `dragging` and `pointerDrag` still set; they are
        // cleared only afterwards.
        if (GameObject* drag = e.pointerDrag.get(); drag && e.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, "OnEndDrag",
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        e.dragging = false;
        e.pointerDrag.reset();
        // A lifted finger is over nothing and leaves everything. The mouse stays, so it moves its
        // hover to whatever is now below it.
        if (touch) {
            HandlePointerExitAndEnter(e, nullptr);
        } else if (over != e.pointerEnter.get()) {
            HandlePointerExitAndEnter(e, nullptr);
            HandlePointerExitAndEnter(e, over);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& e) {
    HandlePointerExitAndEnter(e, e.pointerCurrentRaycast.gameObject.get());
}

// Starts a drag once the pointer has gone far enough from the press, then sends OnDrag in each
// frame in which it moves. The frame that starts the drag sends both OnBeginDrag and OnDrag.
void EventSystem::ProcessDrag(PointerEventData& e) {
    if (!e.IsPointerMoving() || !e.pointerDrag) return;
    if (!e.dragging) {
        float threshold = static_cast<float>(dragThreshold_);
        // Squares are compared to spare the root. With a threshold of 10, a press at (100, 100)
        // and a pointer at (106, 108) give 36 + 64 = 100, which starts the drag.
        if (!e.useDragThreshold || (e.pressPosition - e.position).sqrMagnitude() >= threshold * threshold) {
            if (GameObject* drag = e.pointerDrag.get())
                ExecuteEvents::Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                                          [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
        }
    }
    if (!e.dragging) return;
    // A button inside a scrolling list is released here when the list takes the drag. If one
    // object takes both press and drag, the press goes on and may still end in a click.
    if (e.pointerPress.get() != e.pointerDrag.get()) {
        // Dragging something else ends the press: no click follows.
        if (GameObject* press = e.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, "OnPointerUp",
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress.reset();
        e.rawPointerPress.reset();
    }
    if (GameObject* drag = e.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
}

// Moves the hover to `newEnter`, or to nothing when it is null. Exits go from the old object
// upwards and enters from the new one upwards, both stopping below their common parent: going from
// one button to its neighbour in a panel sends the panel neither event.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter) {
    if (!newEnter || !e.pointerEnter) {
        // With no old object to climb from, or no new one to go to, the hovered list itself says
        // who gets an exit. It is moved out first, so handlers that touch `e` cannot disturb the
        // loop.
        std::vector<Ref<GameObject>> hovered = std::move(e.hovered);
        e.hovered.clear();
        for (Ref<GameObject>& h : hovered)
            if (GameObject* g = h.get())
                ExecuteEvents::Execute<IPointerExitHandler>(
                    g, "OnPointerExit", [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        if (!newEnter) {
            e.pointerEnter.reset();
            return;
        }
    }
    if (e.pointerEnter.get() == newEnter) return;
    GameObject* common = FindCommonRoot(e.pointerEnter.get(), newEnter);
    if (GameObject* old = e.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && common->transform() == t) break;
            GameObject* g = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(g, "OnPointerExit",
                                                        [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
            // Drops empty references along with the object just left.
            std::erase_if(e.hovered, [g](const Ref<GameObject>& r) { return !r || r.get() == g; });
        }
    }
    // Set before the enter events, so their handlers already see the new object.
    e.pointerEnter = Ref<GameObject>(newEnter);
    // Without a common parent this runs up to the root. When the new object is itself a parent of
    // the old one, it is the common object and gets no second enter.
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* g = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(g, "OnPointerEnter",
                                                     [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        e.hovered.emplace_back(g);
    }
}

// Current values serve as fallbacks for both fields.
void EventSystem::LoadFields(const nlohmann::json& f) {
    set_pixelDragThreshold(fields::Read<int>(f, "pixelDragThreshold", dragThreshold_));
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
