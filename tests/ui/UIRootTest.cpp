// The canvas root (camera, five layers, event system, kept across scene loads) and its ray caster,
// which reports one graphic per canvas.
#include <gmock/gmock.h>

#include "PageTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestDriver.h"
#include "ui/QZGraphicRaycaster.h"

using namespace pagetest;
using engine::GameObject;

namespace {

class UIRootTest : public PageTest {
  protected:
    // A centred image under a layer.
    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 position, engine::Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        // The rect comes before the image, so size and position are in place when the graphic is
        // added. Both are in canvas units, not screen pixels.
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(position);
        return go->AddComponent<engine::Image>();
    }
    // Every hit at the point, best first, as the event system orders them.
    static std::vector<std::string> HitsAt(engine::Vector2 point) {
        // No frame runs between making the images and casting, so the canvases are brought up to
        // date by hand; otherwise the ray could miss what was just added.
        engine::Canvas::ForceUpdateCanvases();
        engine::PointerEventData data(engine::EventSystem::current());
        data.position = point;
        std::vector<engine::RaycastResult> hits;
        // Goes through the whole event system and so through the casters of all five layers,
        // unlike the last test, which calls one caster directly.
        engine::EventSystem::current()->RaycastAll(data, hits);
        std::vector<std::string> names;
        for (const auto& h : hits)
            names.push_back(h.gameObject->name());
        return names;
    }
};

TEST_F(UIRootTest, TheRootHoldsTheCameraTheFiveLayersAndTheEventSystem) {
    UIRoot* ui = UIRoot::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(UIRoot::Instance(), ui) << "built once";
    GameObject* root = ui->root->gameObject();
    EXPECT_EQ(root->name(), "UIRoot");
    EXPECT_EQ(root->layer(), UIRoot::kUILayer);
    // The root must carry a RectTransform in place of the plain Transform.
    EXPECT_NE(dynamic_cast<engine::RectTransform*>(root->transform()), nullptr);

    engine::Camera* cam = ui->uiCamera.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name(), "UICamera");
    EXPECT_EQ(cam->transform()->parent(), root->transform());
    EXPECT_EQ(cam->transform()->localPosition(), engine::Vector3(0, 0, -100));
    // Clearing depth alone keeps the picture drawn so far, so the interface is laid over the
    // world.
    EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_EQ(cam->depth(), 5.0f);
    // A negative near plane is possible because the camera is orthographic; a perspective one
    // needs a positive distance.
    EXPECT_EQ(cam->nearClipPlane(), -50.0f);
    EXPECT_EQ(cam->farClipPlane(), 200.0f);
    // One bit set, value 32: the camera draws objects on layer 5 and leaves the rest to other
    // cameras.
    EXPECT_EQ(cam->cullingMask(), 1 << 5);

    struct Layer {
        engine::Transform* t;
        const char* name;
        int order;
    };
    // The sorting orders decide both what is drawn on top and who gets a tap first: normal 0,
    // fixed 10, popup 20, mask 30, and prompts far above at 700. Note that "promptRoot" starts
    // with a small letter, unlike its siblings.
    for (const Layer& l :
         {Layer{ui->normalRoot.get(), "NormalRoot", 0}, Layer{ui->fixedRoot.get(), "FixedRoot", 10},
          Layer{ui->popupRoot.get(), "PopupRoot", 20}, Layer{ui->maskRoot.get(), "MaskRoot", 30},
          Layer{ui->promptRoot.get(), "promptRoot", 700}}) {
        SCOPED_TRACE(l.name);
        ASSERT_NE(l.t, nullptr);
        EXPECT_EQ(l.t->gameObject()->name(), l.name);
        EXPECT_EQ(l.t->parent(), root->transform());
        auto* canvas = l.t->gameObject()->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas->sortingOrder(), l.order);
        EXPECT_EQ(canvas->worldCamera(), cam);
        EXPECT_FALSE(canvas->pixelPerfect());
        auto* caster = l.t->gameObject()->GetComponent<QZGraphicRaycaster>();
        ASSERT_NE(caster, nullptr);
        // Objects with 2D colliders can block a ray to this layer.
        EXPECT_EQ(caster->blockingObjects(), engine::GraphicRaycaster::BlockingObjects::TwoD);
        auto* scaler = l.t->gameObject()->GetComponent<engine::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(720, 1280));
        // Expand takes the smaller of the two ratios, so the whole reference area stays visible:
        // 540 / 720 and 960 / 1280 both give 0.75.
        EXPECT_EQ(scaler->screenMatchMode(), engine::CanvasScaler::ScreenMatchMode::Expand);
        EXPECT_NEAR(canvas->scaleFactor(), 0.75f, 1e-6f) << "540 × 960 shows 720 × 1280 at 0.75";
    }
    ASSERT_NE(ui->m_Sys.get(), nullptr);
    EXPECT_EQ(ui->m_Sys->gameObject()->name(), "EventSystem");
    // HitsAt relies on this: it casts through whichever event system is current.
    EXPECT_EQ(engine::EventSystem::current(), ui->m_Sys.get());
}

TEST_F(UIRootTest, TheRootAndItsPagesSurviveSceneLoadsAndIsRebuiltOnceDestroyed) {
    PanelPage* page = Show<PanelPage>();
    UIRoot* ui = UIRoot::Instance();
    // A root that belonged to the scene would go with it; the same pointer, the live view and the
    // active page below show that it doesn't.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
    Frames(2);
    ASSERT_NE(GameObject::Find("Thing"), nullptr) << "the scene was loaded";
    EXPECT_EQ(UIRoot::Instance(), ui);
    EXPECT_TRUE(page->sceneObject);
    EXPECT_TRUE(page->isActive());

    // Destroying the root takes its children along, page views included. The page object itself
    // outlives its view and can still be asked about it.
    engine::Object::Destroy(ui->root->gameObject());
    Frames(1);
    EXPECT_FALSE(page->sceneObject) << "the view went with the root";
    // Instance notices that the old root is gone and builds another; a live layer is the proof,
    // since an address alone would prove little.
    UIRoot* rebuilt = UIRoot::Instance();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->fixedRoot);
}

TEST_F(UIRootTest, OnlyTheTopMostGraphicOfACanvasIsReportedAndCanvasesOrderBySortingOrder) {
    UIRoot* ui = UIRoot::Instance();
    // At scale 0.75 the sizes become pixels around the centre: "Under" reaches 150 to either side,
    // "Page" 225 and "Prompt" 37.5. "Over", shifted by 37.5, covers from 37.5 left of the centre
    // to 112.5 right.
    MakeImage("Under", ui->popupRoot.get(), {0, 0}, {400, 400});
    MakeImage("Over", ui->popupRoot.get(), {50, 0}, {200, 200});
    MakeImage("Prompt", ui->promptRoot.get(), {0, 0}, {100, 100});
    MakeImage("Page", ui->fixedRoot.get(), {0, 0}, {600, 600});
    engine::Image* ghost = MakeImage("Ghost", ui->maskRoot.get(), {0, 0}, {600, 600});
    // The ghost lies across the centre on the mask layer, so as a ray target it would be listed
    // between "Prompt" and "Over".
    ghost->set_raycastTarget(false);

    // Screen centre (270, 480): the canvas centre.
    EXPECT_EQ(HitsAt({270, 480}), (std::vector<std::string>{"Prompt", "Over", "Page"}));
    // Left of "Over" (and of the prompt): the popup layer's top graphic there is "Under".
    EXPECT_EQ(HitsAt({270 - 120, 480}), (std::vector<std::string>{"Under", "Page"}));
    // The test driver picks the first of these hits, the same one a tap would reach.
    EXPECT_EQ(engine::UITestDriver::WhatIsAt({270, 480})->name(), "Prompt");
    EXPECT_TRUE(HitsAt({-10, 480}).empty()) << "off screen";
}

TEST_F(UIRootTest, TheLayerCasterDiffersFromTheToolkitsOnlyInKeepingOneHit) {
    UIRoot* ui = UIRoot::Instance();
    // Both images share one canvas and both cover the centre, so a caster that keeps everything
    // must find two.
    MakeImage("Under", ui->fixedRoot.get(), {0, 0}, {400, 400});
    MakeImage("Over", ui->fixedRoot.get(), {0, 0}, {200, 200});
    engine::Canvas::ForceUpdateCanvases();
    engine::PointerEventData data(engine::EventSystem::current());
    data.position = {270, 480};
    std::vector<engine::RaycastResult> ours;
    std::vector<engine::RaycastResult> toolkit;
    GameObject* layer = ui->fixedRoot->gameObject();
    layer->GetComponent<QZGraphicRaycaster>()->Raycast(data, ours);
    // The stock caster goes on the same layer, so both work on the same canvas and graphics. It is
    // added after our own cast and called directly, not through the event system.
    auto* base = layer->AddComponent<engine::GraphicRaycaster>();
    base->Raycast(data, toolkit);
    ASSERT_EQ(ours.size(), 1u);
    ASSERT_EQ(toolkit.size(), 2u);
    // The hit that is kept must be the one the stock caster puts first, with the same depth and
    // distance, so shortening the list doesn't change who gets the tap.
    EXPECT_EQ(ours[0].gameObject, toolkit[0].gameObject);
    EXPECT_EQ(ours[0].depth, toolkit[0].depth);
    // The fixed layer's sorting order.
    EXPECT_EQ(ours[0].sortingOrder, 10);
    EXPECT_FLOAT_EQ(ours[0].distance, toolkit[0].distance);
    // The list was empty before the cast, so its one entry is numbered 0.
    EXPECT_EQ(ours[0].index, 0);
}

}  // namespace
