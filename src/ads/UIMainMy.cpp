/*
 * Publishes the latest awakened instance and withdraws it on destruction.
 */
#include "ads/UIMainMy.h"

UIMainMy* UIMainMy::Instance = nullptr;

void UIMainMy::Awake() {
    Instance = this;
}

void UIMainMy::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
