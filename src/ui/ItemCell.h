#pragma once
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

// One cell of a recycling list: a copy of the cell template and the data index it shows. Filling
// it with the data of that index is up to the list's user.
class ItemCell {
  public:
    int CurIndex = -1;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::RectTransform> rectTransform;

    void Init(engine::GameObject* object);
    void updateItem(int index);
};
