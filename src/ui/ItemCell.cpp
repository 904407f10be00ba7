/*
 * Ties a cell to its scene object; a null object empties all three references.
 */
#include "ui/ItemCell.h"

void ItemCell::Init(engine::GameObject* object) {
    gameObject = engine::Ref<engine::GameObject>(object);
    transform = engine::Ref<engine::Transform>(object ? object->transform() : nullptr);
    // Stays empty when the object's transform is not a RectTransform.
    rectTransform = engine::Ref<engine::RectTransform>(
        object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr);
}

void ItemCell::updateItem(int index) {
    CurIndex = index;
}
