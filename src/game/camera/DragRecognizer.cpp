/*
 * Vets the start of a drag and forwards taps, using one pointer test for both. That test rewrites
 * the shared static position and hit list, so each call replaces the position the last one left.
 */
#include "game/camera/DragRecognizer.h"

#include <array>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/Presentation.h"

namespace {
constexpr std::array<const char*, 3> kUpgradePages = {"UIParkPage", "UIEntryPage", "UIZooPage"};
}

bool DragRecognizer::CanBegin(const engine::DragGesture& drag, const std::vector<engine::Touch>& touches) {
    if (!BaseCanBegin(drag, touches)) return false;
    if (IsPointerOverUIObject()) return false;
    if (!HasMovedEnough(drag, touches)) return false;
    const Presentation& screens = Presentation::Current();
    for (const char* name : kUpgradePages)
        if (screens.IsPageShown(name)) return false;
    return true;
}

bool DragRecognizer::IsPointerOverUIObject() {
    // With a finger down the first touch is tested, otherwise the mouse under its own finger ID.
    int pointer = engine::Input::kMouseFingerId;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch first = engine::Input::GetTouch(0);
        mousePosition = first.position;
        pointer = first.fingerId;
    } else {
        const engine::Vector3 m = engine::Input::mousePosition();
        mousePosition = {m.x, m.y};
    }
    engine::EventSystem* events = engine::EventSystem::current();
    // Without an event system nothing counts as interface, so drags and taps go through.
    if (!events) return false;
    engine::PointerEventData data(events);
    data.position = mousePosition;
    results.clear();
    events->RaycastAll(data, results);
    for (const engine::RaycastResult& hit : results)
        if (hit.gameObject.get()) return true;
    // No live object was hit, so the event system's own answer for this pointer decides.
    return events->IsPointerOverGameObject(pointer);
}

void DragRecognizer::OnTap(engine::TapGesture& tap) {
    if (IsPointerOverUIObject()) return;
    Presentation::Current().RouteTap(tap);
}
