#pragma once
// The building pages on the game's templates with the player-data module paying for them: the bus
// is drained at the start of every frame, as the game loop does, and taps reach a small zoo of two
// buildings and an enclosure through the gesture recognisers and the tap router.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "engine/core/Quaternion.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/input/TapRecognizer.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UITestDriver.h"
#include "framework/BigInteger.h"
#include "framework/DravoBigInt.h"
#include "framework/MessageManager.h"
#include "game/camera/DragRecognizer.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/PlayerDataModule.h"
#include "ui/UIInteractive.h"

namespace pagetest {

// Drains the bus at the start of each frame's updates.
class BusDrain : public engine::ScriptBehaviour {
  public:
    void Update() override {
        if (MessageManager* bus = MessageManager::GetInstanceIfAny()) bus->Tick();
    }
};

// Counts the messages of one id that reach the bus.
class MessageCount {
  public:
    explicit MessageCount(int id) : id_(id) {
        MessageManager::GetInstance()->Regist(id_, MessageHandler(this, &MessageCount::On));
    }
    ~MessageCount() {
        if (MessageManager* bus = MessageManager::GetInstanceIfAny())
            bus->UnRegist(id_, MessageHandler(this, &MessageCount::On));
    }
    MessageCount(const MessageCount&) = delete;
    MessageCount& operator=(const MessageCount&) = delete;
    void On(Message*) { ++count; }
    int count = 0;

  private:
    int id_;
};

class BuildingPageTest : public GamePageTest {
  protected:
    void SetUp() override {
        GamePageTest::SetUp();
        Zoo().isGuide = false;
        Zoo().coin = "1000000";
        engine::GameObject::Create("BusDrain")->AddComponent<BusDrain>();
        module = std::make_unique<PlayerDataModule>(0);
        module->Init();
        Frames(1);
    }
    void TearDown() override {
        module->Release();
        module.reset();
        GamePageTest::TearDown();
    }

    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }
    static BigInteger Gold() { return BigInteger::Parse(Zoo().coin); }
    static std::string Disp(const BigInteger& v) { return DravoBigInt::ToDisplay(v); }
    int Exceptions() const { return CountLogs(engine::LogType::Exception); }

    // A camera looking straight down on the gates, the car park and enclosure 1001, the gesture
    // recognisers and the tap router, as the zoo scene has them.
    void BuildZoo() {
        engine::GameObject* cam = engine::GameObject::Create("main_camera");
        cam->set_tag("MainCamera");
        cam->transform()->set_position({0.0f, 50.0f, 0.0f});
        cam->transform()->set_rotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(20.0f);
        // The car park lies at the left edge of the screen, beside the pages' panels.
        const struct {
            const char* name;
            engine::Vector3 at;
        } buildings[] = {{"damen_02", {0, 0, 0}}, {"parking_01", {-11, 0, 0}}, {"1001", {0, 0, -12}}};
        for (const auto& [name, at] : buildings) {
            engine::GameObject* b = engine::GameObject::Create(name);
            b->transform()->set_position(at);
            b->AddComponent<engine::BoxCollider>()->set_size({6.0f, 4.0f, 6.0f});
        }
        engine::GameObject* gestures = engine::GameObject::Create("Gestures");
        gestures->AddComponent<engine::TapRecognizer>();
        gestures->AddComponent<DragRecognizer>();
        router = engine::GameObject::Create("UIInteractive")->AddComponent<UIInteractive>();
        Frames(1);
    }
    // Taps where the camera sees the building.
    void TapBuilding(const std::string& name, int frames = 3) {
        engine::GameObject* b = engine::GameObject::Find(name);
        ASSERT_NE(b, nullptr) << name;
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(b->transform()->position());
        engine::UITestDriver::TapAt({at.x, at.y});
        Frames(frames);
    }
    // Taps beside the pages' panels, on the car park.
    void TapBeside(int frames = 3) {
        engine::UITestDriver::TapAt({8.0f, 480.0f});
        Frames(frames);
    }

    std::unique_ptr<PlayerDataModule> module;
    UIInteractive* router = nullptr;
};

}  // namespace pagetest
