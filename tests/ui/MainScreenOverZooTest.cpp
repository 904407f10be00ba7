// The main screen over the zoo as a new game opens: the timed boost offers, when they show, leave
// what the opening view is there to show free to be seen and tapped: the first enclosure's seats and
// its animal's spots, and the entry gates when they are in the view.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PageTestSupport.h"
#include "config/globalConfig.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/entities/BuiltinPathData.h"
#include "ui/UIMainPage.h"

using namespace pagetest;

namespace {

struct ScreenBox {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void Add(engine::Vector3 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class MainScreenOverZooTest : public GamePageTest {};

TEST_F(MainScreenOverZooTest, TheBoostOffersLeaveWhatTheOpeningViewShowsFree) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(Config::globalConfig::getInstace().ZooSceneName));
    Frames(2);
    UIMainPage* page = Show<UIMainPage>();
    ASSERT_NE(page, nullptr);
    Frames(2);

    // The gates' collider as the zoo camera sees it, in screen pixels.
    engine::GameObject* gates = engine::GameObject::Find(Config::globalConfig::getInstace().StationButton);
    ASSERT_NE(gates, nullptr);
    auto* box = gates->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    engine::Camera* zoo = engine::Camera::main();
    ASSERT_NE(zoo, nullptr);
    ScreenBox gate;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                const engine::Vector3 corner =
                    box->center() + engine::Vector3{x * box->size().x, y * box->size().y, z * box->size().z};
                gate.Add(zoo->WorldToScreenPoint(gates->transform()->TransformPoint(corner)));
            }
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    auto inView = [&](const ScreenBox& b) { return b.x1 > 0 && b.x0 < w && b.y1 > 0 && b.y0 < h; };
    std::vector<std::pair<std::string, ScreenBox>> sights;
    if (inView(gate)) sights.emplace_back("the gates", gate);
    // A seat or an animal's spot, with the room a visitor or the animal takes on the screen.
    constexpr float kRoom = 16.0f;
    for (const BuiltinPathData::LittleZooPositions& zooPositions : BuiltinPathData::kLittleZooPositions) {
        if (zooPositions.littleZooID != 1001) continue;
        for (auto spots : {zooPositions.visitPos, zooPositions.animalPos})
            for (const engine::Vector3& spot : spots) {
                const engine::Vector3 at = zoo->WorldToScreenPoint(spot);
                ScreenBox b;
                b.Add({at.x - kRoom, at.y - kRoom, 0});
                b.Add({at.x + kRoom, at.y + kRoom, 0});
                if (inView(b)) sights.emplace_back("a spot of the first enclosure", b);
            }
    }
    ASSERT_GE(sights.size(), 2u) << "the opening view shows the first enclosure or the gates";

    for (const char* path :
         {"SetMainShow/TipsButtonGroup/TouristButton", "SetMainShow/TipsButtonGroup/VisitButton",
          "SetMainShow/TipsButtonGroup/TicketButton"}) {
        SCOPED_TRACE(path);
        engine::Transform* t = page->sceneTransform->Find(path);
        ASSERT_NE(t, nullptr);
        t->gameObject()->SetActive(true);
        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        ASSERT_NE(rt, nullptr);
        const engine::Canvas* canvas = rt->gameObject()->GetComponentInParent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const engine::Camera* ui = canvas->rootCanvas()->eventCamera();
        ScreenBox button;
        for (const engine::Vector3& c : rt->GetWorldCorners())
            button.Add(ui != nullptr ? ui->WorldToScreenPoint(c) : c);
        for (const auto& [what, sight] : sights)
            EXPECT_FALSE(button.Overlaps(sight))
                << "button " << button.x0 << "," << button.y0 << " - " << button.x1 << "," << button.y1
                << " over " << what << " " << sight.x0 << "," << sight.y0 << " - " << sight.x1 << ","
                << sight.y1;
    }
}

}  // namespace
