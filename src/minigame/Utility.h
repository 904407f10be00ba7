#pragma once
#include <deque>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Small helpers of the mini-game.
class Utility {
  public:
    // The lane count a road's name gives: the first of "1" to "5" it contains, otherwise 6.
    static int CheckCurrentRoadIndex(const engine::GameObject* road);
    static void DestoryAllChild(engine::Transform* transform);
    // Destroy every element's object and leave the container empty.
    static void ClearList(std::vector<engine::Ref<engine::Transform>>& list);
    static void ClearList(std::vector<engine::Ref<engine::GameObject>>& list);
    static void ClearList(std::deque<engine::Ref<engine::Transform>>& queue);
};
