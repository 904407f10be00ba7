#pragma once
#include <functional>

#include "framework/Singleton.h"

// The framework's rewarded-ad service: plays a video through AdsManager and answers the caller
// once, with whether it was watched to the end. Without a ready video there is no answer.
class ADManager : public Singleton<ADManager> {
  public:
    ADManager() = default;
    void Init() override {}

    static void ShowRewardedAD(std::function<void(bool)> callback);
    void ShowRewardADImp(std::function<void(bool)> callback);
};
