#pragma once
#include <functional>
#include <string>

#include "config/FreeItemAdConfig.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "game/modules/GameModule.h"
#include "game/modules/MiscModel.h"

class PlayerData;

// The free-item balloon: once the tutorial is over a balloon flies in after a minute of play,
// tapping it opens the ad offer page, and when that page closes the balloon flies off and the next
// one is due a minute later.
class MiscModule : public GameModule {
  public:
    static constexpr const char* ConfigPath = "configs/free_item_ad_config";
    static constexpr const char* FreeItemPageData = "FreeItemButton";
    // An animator state counts as played to its end from this normalised time on.
    static constexpr float StateEndTime = 0.98f;
    // How far a tap on the balloon is looked for.
    static constexpr float TapRayLength = 1000.0f;

    bool clocking = false;
    bool detectBalloonClick = false;
    FreeItemAdConfig freeItemAdConfig;
    engine::Ref<engine::Transform> balloonTrans;
    engine::Ref<engine::Animator> balloonAnimator;
    engine::Vector3 balloonBeginPos{0.0f, 0.0f, 0.0f};
    // Where the balloon hovers.
    engine::Vector3 balloonEndPos{0.0f, 0.0f, 0.0f};
    bool positionBalloon = false;
    std::string animStateIdle = "HotAirBalloon_Idle";
    std::string animStateCome = "HotAirBalloon_Come";
    std::string animStateLeave = "HotAirBalloon_Leave";
    engine::RoutineHandle comeCoroutine;
    engine::RoutineHandle leaveCoroutine;

    using GameModule::GameModule;

    void Init() override;
    void Release() override;
    void Tick(int deltaTimeMS) override;

    // Makes a balloon and starts its arrival; `immediate` puts it in place hovering at once.
    void ShowFreeItemAdButton(bool immediate);
    // The hover position from the global constant "x,y,z"; the origin when it has fewer parts.
    static engine::Vector3 GetBalloonEndPos();
    void DetectButtonClick();
    // The ad offer page closed: the balloon flies off.
    void OnAdvertTouristPageClose(int detail);
    // An interface element is under the first touch.
    static bool IsPointerOverUI();

    MiscModel* miscModel() const { return MiscModel::GetInstance(); }
    PlayerData* playerData() const;
    // The camera that looks at the zoo; null while the main camera is switched off.
    static engine::Camera* sceneCamera();

  private:
    engine::Routine FinishBalloonCome(bool immediate);
    engine::Routine FinishBalloonLeave();
    // The balloon's current animator state has played to its end.
    bool StatePlayed() const;
    void SetColliderEnabled(bool on);
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static void StopRoutine(engine::RoutineHandle& handle);
};
