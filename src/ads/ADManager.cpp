#include "ads/ADManager.h"

void ADManager::ShowRewardedAD(std::function<void(bool)> /*callback*/) {
    GetInstance();
}

void ADManager::ShowRewardADImp(std::function<void(bool)> /*callback*/) {}
