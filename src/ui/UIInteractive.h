#pragma once
#include <functional>
#include <map>
#include <string>
#include "framework/Subscriptions.h"
#include "ui/TapRouter.h"

#include "engine/core/Object.h"
#include "engine/input/Gesture.h"
#include "engine/scene/Transform.h"
#include "framework/SimpleAnimation.h"
#include "framework/SingletonComponent.h"

class Message;
class PlayerData;

// The zoo scene's building tap router. Every tap away from the interface comes here from the drag
// recogniser: a tap on the gates, the car park or an enclosure opens that building's page, and
// the next tap anywhere closes it again.
class UIInteractive : public SingletonComponent<UIInteractive>, public TapRouter {
  public:
    void OnTap(const engine::TapGesture& tap) override { OnTapUIGB(tap); }
    void ForgetOpenPage() override { iPage.clear(); }

    // The tutorial step at which each opener opens its page.
    static constexpr int kParkingStep = 5;
    static constexpr int kEntryStep = 12;
    static constexpr int kZooStep = 20;
    static constexpr const char* kZooPage = "UIZooPage";
    static constexpr const char* kBuildOpenPage = "UIBuildOpenPage";

    UIInteractive() = default;
    UIInteractive(const UIInteractive& other);

    PlayerData* playerData = nullptr;
    // Name of the building page the last tap opened; empty when none is open.
    std::string iPage;
    std::map<std::string, std::function<void()>> clickCallbacks;
    bool showUI = false;
    std::string nameID;
    engine::Ref<engine::Transform> sceneUIButtonPos;
    SimpleAnimation buildingClickSa;

    void Awake() override;
    void OnDestroy() override;

    // Registers the enclosures: every open one and the next to open.
    void Init();
    void OnOpenNewLittleZoo(Message* msg);
    void OnTapUIGB(const engine::TapGesture& tap);
    void DisposeUIInteractive(engine::GameObject* hit);
    void OnClickParking();
    void OnClickEntry();
    void OnClickZoo();

  private:
    // In the tutorial: whether the tutorial is at `step`, after which the opener opens its page
    // (the tutorial page's effect removed, the event sent, the camera pointed). Without a tutorial
    // page the opener opens nothing.
    bool GuideAllows(int step, const char* event);
    bool isGuide() const;
    Subscriptions subscriptions_;
};
