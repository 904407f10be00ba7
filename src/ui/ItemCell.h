#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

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
