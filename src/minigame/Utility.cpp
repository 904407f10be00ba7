/*
 * Reads a lane count from a road's name and destroys groups of scene objects, either the children
 * of a transform or the contents of a container.
 */
#include "minigame/Utility.h"

#include <string>
#include <vector>

int Utility::CheckCurrentRoadIndex(const engine::GameObject* road) {
    if (road == nullptr) return 6;
    const std::string& name = road->name();
    // Digits are tried in rising order, so the lowest one wins, not the leftmost: "Road52" gives 2
    // and "Road6" falls through to 6.
    for (char digit = '1'; digit <= '5'; ++digit)
        if (name.find(digit) != std::string::npos) return digit - '0';
    return 6;
}

// The parent itself stays, and a null parent is ignored.
void Utility::DestoryAllChild(engine::Transform* transform) {
    if (transform == nullptr) return;
    // Collected first: outside a frame a destroy takes the child away at once.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < transform->childCount(); ++i)
        children.push_back(transform->GetChild(i)->gameObject());
    for (engine::GameObject* child : children)
        engine::Object::Destroy(child);
}

// Empty references are skipped, but they leave the list with the rest.
void Utility::ClearList(std::vector<engine::Ref<engine::Transform>>& list) {
    for (auto& t : list)
        if (t) engine::Object::Destroy(t->gameObject());
    list.clear();
}

void Utility::ClearList(std::vector<engine::Ref<engine::GameObject>>& list) {
    for (auto& go : list)
        if (go) engine::Object::Destroy(go.get());
    list.clear();
}

void Utility::ClearList(std::deque<engine::Ref<engine::Transform>>& queue) {
    for (auto& t : queue)
        if (t) engine::Object::Destroy(t->gameObject());
    queue.clear();
}
