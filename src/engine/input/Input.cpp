/*
 * Turns the queued input events into one steady snapshot of mouse, keys and touches per frame. The
 * Queue functions append to a single shared State; BeginFrame, run by the hook that Install adds,
 * clears the previous frame's edges and then drains the queue into that state. The getters read
 * the result, so they agree with each other until the next BeginFrame. An event that would change
 * the same button, key or finger a second time stops the draining, and the rest of the queue keeps
 * its order for the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// Which fields count depends on `kind`: `value` is a position for pointer and touch events but an
// amount for the wheel, and `phase` matters to touches alone.
struct Event {
    enum class Kind { MouseMove, MouseButton, Scroll, Key, Touch } kind;
    int code = 0;  // button, key or finger
    bool pressed = false;
    Vector2 value;
    TouchPhase phase = TouchPhase::Began;
};

// `held`, `keyHeld`, `mouse` and `touches` carry over from frame to frame, while the down and up
// flags and `scroll` start afresh in each BeginFrame.
struct State {
    Vector2 mouse;
    Vector2 scroll;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::vector<Touch> touches;
    std::deque<Event> queue;
};

State& S() {
    static State s;
    return s;
}

void Queue(Event e) {
    Engine::Get();  // makes sure the frame hook that latches input exists
    S().queue.push_back(e);
}

// The pointer leads into the `touches` vector, so adding or erasing a touch can leave it dangling;
// look the finger up again after either.
Touch* FindTouch(int fingerId) {
    auto& t = S().touches;
    auto it = std::find_if(t.begin(), t.end(), [&](const Touch& x) { return x.fingerId == fingerId; });
    return it == t.end() ? nullptr : &*it;
}

// Applies a press or release to one button or key. Returns false when it must wait for the next
// frame because this one already changed in this frame.
bool ApplyPress(bool pressed, bool& held, bool& down, bool& up, bool& changed) {
    if (held == pressed) return true;  // a repeat; nothing changes
    if (changed) return false;
    changed = true;
    held = pressed;
    (pressed ? down : up) = true;
    return true;
}

// The left button's finger follows the button and the pointer.
void PressMouseFinger(State& s, bool pressed) {
    Touch* t = FindTouch(Input::kMouseFingerId);
    if (pressed) {
        // A finger lifted by an earlier release is gone by now: the button changes once a frame,
        // and BeginFrame drops ended touches before it applies the next press.
        if (!t) s.touches.push_back({Input::kMouseFingerId, s.mouse, {}, TouchPhase::Began, true});
    } else if (t) {
        // Adds to the delta instead of setting it, because moves earlier in the same frame have
        // already put their share in.
        t->deltaPosition += s.mouse - t->position;
        t->position = s.mouse;
        t->phase = TouchPhase::Ended;
    }
}

void MoveMouseFinger(State& s) {
    Touch* t = FindTouch(Input::kMouseFingerId);
    // Once released, the finger keeps the place where it lifted, even if the pointer moves on in
    // the same frame.
    if (!t || t->phase == TouchPhase::Ended) return;
    // A finger that went down this frame stays Began with a zero delta and just takes the newer
    // position, so readers don't miss its start.
    if (t->phase != TouchPhase::Began) {
        t->phase = TouchPhase::Moved;
        t->deltaPosition += s.mouse - t->position;
    }
    t->position = s.mouse;
}

}  // namespace

void Input::Install(Engine& engine) {
    engine.AddFrameHook(FramePhase::Input, [] { BeginFrame(); });
    engine.AddResetHook([] { Reset(); });
}

Vector3 Input::mousePosition() {
    return {S().mouse.x, S().mouse.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtons && S().held[button];
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtons && S().down[button];
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtons && S().up[button];
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || static_cast<size_t>(index) >= t.size())
        throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " out of range");
    return t[static_cast<size_t>(index)];
}

bool Input::GetKey(KeyCode key) {
    // A negative key code becomes a huge unsigned number here, so the one upper bound check
    // rejects it too.
    auto i = static_cast<size_t>(key);
    return i < kKeys && S().keyHeld[i];
}

bool Input::GetKeyDown(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kKeys && S().keyDown[i];
}

bool Input::GetKeyUp(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kKeys && S().keyUp[i];
}

void Input::QueueMouseMove(Vector2 position) {
    Queue({Event::Kind::MouseMove, 0, false, position, TouchPhase::Began});
}

void Input::QueueMouseButton(int button, bool pressed) {
    Queue({Event::Kind::MouseButton, button, pressed, {}, TouchPhase::Began});
}

void Input::QueueScroll(Vector2 delta) {
    Queue({Event::Kind::Scroll, 0, false, delta, TouchPhase::Began});
}

void Input::QueueKey(KeyCode key, bool pressed) {
    Queue({Event::Kind::Key, static_cast<int>(key), pressed, {}, TouchPhase::Began});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Queue({Event::Kind::Touch, fingerId, false, position, phase});
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = {};
    // Erasing before the queue is applied lets a lifted finger be read for one whole frame, and
    // frees its id for a Began in this one.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // The fingers left count as resting until an event of this frame says otherwise.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    std::array<bool, kButtons> buttonChanged{};
    std::array<bool, kKeys> keyChanged{};
    std::vector<int> fingerChanged;
    auto fingerDidChange = [&](int id) {
        return std::find(fingerChanged.begin(), fingerChanged.end(), id) != fingerChanged.end();
    };

    // With press, release and move queued for the left button, the press applies now and the
    // release is held back. The move has to wait behind it, or the finger would lift at a place
    // the pointer reached only later.
    while (!s.queue.empty()) {
        const Event& e = s.queue.front();
        bool applied = true;
        switch (e.kind) {
            case Event::Kind::MouseMove:
                s.mouse = e.value;
                MoveMouseFinger(s);
                break;
            case Event::Kind::Scroll:
                s.scroll += e.value;
                break;
            case Event::Kind::MouseButton:
                // An unknown button leaves `applied` true, so its event is popped and can't block
                // the queue.
                if (e.code >= 0 && e.code < kButtons) {
                    auto b = static_cast<size_t>(e.code);
                    const bool was = s.held[b];
                    applied = ApplyPress(e.pressed, s.held[b], s.down[b], s.up[b], buttonChanged[b]);
                    // Repeats and postponed changes leave `held` as it was and must not touch the
                    // finger.
                    if (b == 0 && s.held[b] != was) PressMouseFinger(s, s.held[b]);
                }
                break;
            case Event::Kind::Key:
                // Code 0 is KeyCode::None, which can't be pressed.
                if (e.code > 0 && static_cast<size_t>(e.code) < kKeys) {
                    auto k = static_cast<size_t>(e.code);
                    applied = ApplyPress(e.pressed, s.keyHeld[k], s.keyDown[k], s.keyUp[k], keyChanged[k]);
                }
                break;
            case Event::Kind::Touch: {
                Touch* t = FindTouch(e.code);
                switch (e.phase) {
                    case TouchPhase::Began:
                        // A finger that lifted in this frame is still listed as Ended, so its new
                        // Began waits until the next BeginFrame has erased the old touch.
                        if (fingerDidChange(e.code)) {
                            applied = false;
                        } else if (!t) {  // a second Began for a finger already down is dropped
                            s.touches.push_back({e.code, e.value, {}, TouchPhase::Began});
                            fingerChanged.push_back(e.code);
                        }
                        break;
                    case TouchPhase::Moved:
                    case TouchPhase::Stationary:
                        if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
                            if (t->phase != TouchPhase::Began) {
                                t->phase = TouchPhase::Moved;
                                t->deltaPosition += e.value - t->position;
                            }
                            t->position = e.value;
                        }
                        break;
                    case TouchPhase::Ended:
                    case TouchPhase::Canceled:
                        if (!t) break;  // not down: nothing to end
                        // A quick touch whose Began and Ended arrive together shows Began now and
                        // Ended in the next frame, so readers see both.
                        if (fingerDidChange(e.code)) {
                            applied = false;
                        } else {
                            t->deltaPosition += e.value - t->position;
                            t->position = e.value;
                            t->phase = e.phase;
                            fingerChanged.push_back(e.code);
                        }
                        break;
                }
                break;
            }
        }
        if (!applied) break;  // this and everything after it waits for the next frame
        s.queue.pop_front();
    }
}

void Input::Reset() {
    // A button held across the reset gives no up: its later release equals the cleared `held` and
    // counts as a repeat.
    S() = State{};
}

}  // namespace engine
