#include "minigame/Utility.h"

#include <string>

int Utility::CheckCurrentRoadIndex(const engine::GameObject* road) {
    if (road == nullptr) return 6;
    const std::string& name = road->name();
    for (char digit = '1'; digit <= '5'; ++digit)
        if (name.find(digit) != std::string::npos) return digit - '0';
    return 6;
}

void Utility::DestoryAllChild(engine::Transform* transform) {
    if (transform == nullptr) return;
    for (int i = 0; i < transform->childCount(); ++i)
        engine::Object::Destroy(transform->GetChild(i)->gameObject());
}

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
