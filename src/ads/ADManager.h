#pragma once
#include <functional>

#include "framework/Singleton.h"

// The framework's rewarded-ad service. It shows nothing and never calls back: pages that want a
// paid video go through AdsManager.
class ADManager : public Singleton<ADManager> {
  public:
    ADManager() = default;
    void Init() override {}

    static void ShowRewardedAD(std::function<void(bool)> callback);
    void ShowRewardADImp(std::function<void(bool)> callback);
};
