/*
 * Loads a page template from the test resources and checks the built objects at three stages: as a
 * bare template, as a copy placed on a canvas, and as a copy inside a layered root rig made in
 * code. The fixture first registers PageCounter and its Count operation under the names used for
 * binding, so that a click on the page's button can be followed through to a counter. Two smaller
 * tests cover how a node obtains its RectTransform and how an image takes its size from a sprite
 * file. Expected rectangles are in screen pixels, canvas units times the canvas scale.
 */
#include <gmock/gmock.h>

#include "UITestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventOperations.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITestDriver.h"

using namespace engine;

namespace {

// Stands for the page's own script. The count is kept per instance, so a test can tell whether a
// click reached the placed copy or some other object.
class PageCounter : public ScriptBehaviour {
  public:
    int clicks = 0;
    void Count() { ++clicks; }
};

class UILayoutTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // Type and operation are registered under the same string, which has to be known before a
        // test loads the page: the component and the button's listener are both bound by name.
        ComponentRegistry::Register<PageCounter>("ClickCounter");
        EventOperations::Register<PageCounter>("ClickCounter", "Count", &PageCounter::Count);
    }
    void TearDown() override {
        // Undone before the base class tears down, so the operation does not stay registered for
        // later tests.
        EventOperations::Unregister("ClickCounter", "Count");
        UITest::TearDown();
    }
    template <class T>
    static T* At(const GameObject* root, const char* path) {
        // The path is relative to root and does not include root's own name. The result is null
        // both when the path leads nowhere and when the object there has no T, so callers that
        // need the difference must look up the transform themselves.
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
};

TEST_F(UILayoutTest, APageTemplateLoadsWithItsWidgetsAndFields) {
    GameObject* page = Resources::LoadTemplate("UIPrefab/UITestPage");
    // Nothing is placed on a canvas in this test; it reads the values stored in the template
    // itself.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    auto* root = dynamic_cast<RectTransform*>(page->transform());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->anchorMax(), Vector2(1, 1));
    EXPECT_FLOAT_EQ(page->GetComponent<CanvasGroup>()->alpha(), 0.5f);

    auto* title = At<Text>(page, "Content/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "#Ui_Text_1");
    EXPECT_EQ(title->fontSize(), 36);
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(title->horizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_TRUE(title->resizeTextForBestFit());
    EXPECT_FALSE(title->raycastTarget());
    EXPECT_EQ(title->color(), Color::white());
    auto* titleRect = static_cast<RectTransform*>(title->transform());
    EXPECT_EQ(titleRect->pivot(), Vector2(0.5f, 1));
    // The width is relative to the anchors: -40 makes the title 40 units narrower than the 600
    // unit Content, thus 560. The placed page below shows this as 560 × 0.75 = 420 pixels.
    EXPECT_EQ(titleRect->sizeDelta(), Vector2(-40, 80));

    auto* icon = At<Image>(page, "Content/Icon");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->sprite(), nullptr);
    EXPECT_TRUE(icon->sprite()->hasFile());
    EXPECT_EQ(icon->sprite()->rect(), Rect(0, 0, 12, 8));
    // Compares pointers, not contents: both images must share one Sprite object.
    EXPECT_EQ(icon->sprite(), At<Image>(page, "Content/OkButton")->sprite())
        << "one sprite per path, any case";
    EXPECT_EQ(icon->type(), Image::Type::Filled);
    EXPECT_EQ(icon->fillMethod(), Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 1.0f) << "clamped";

    auto* bg = At<Image>(page, "bg");
    ASSERT_NE(bg->sprite(), nullptr) << "a sprite named without a file is still a sprite";
    EXPECT_FALSE(bg->sprite()->hasFile());
    EXPECT_EQ(bg->sprite()->name(), "Missing");
    // The alpha is stored as a byte step, 128 of 255 or about 0.502, hence the comparison with a
    // tolerance instead of 0.5.
    EXPECT_NEAR(bg->color().a, 128.0f / 255.0f, 1e-6f);

    auto* ok = At<Button>(page, "Content/OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->onClick().GetPersistentEventCount(), 1);
    // The call is recorded by method name here; whether it finds its target is tested by clicking
    // in the next test.
    EXPECT_EQ(ok->onClick().GetPersistentCall(0).method, "Count");
    // Find also reaches inactive children, otherwise this lookup would give null.
    EXPECT_FALSE(page->transform()->Find("Content/OkButton/ButtonBg_2")->gameObject()->activeSelf());

    auto* slider = At<Slider>(page, "Content/Slider");
    EXPECT_FLOAT_EQ(slider->value(), 4.0f) << "rounded to a whole number";
    EXPECT_FALSE(slider->interactable());
    auto* input = At<InputField>(page, "Content/Input");
    EXPECT_EQ(input->text(), "123");
    EXPECT_EQ(input->contentType(), InputField::ContentType::IntegerNumber);
    auto* photo = At<RawImage>(page, "Content/Photo");
    EXPECT_EQ(photo->texture(), icon->sprite());
    EXPECT_EQ(photo->uvRect(), Rect(0, 0, 0.5f, 0.5f));
}

TEST_F(UILayoutTest, APlacedPageIsLaidOutOnItsCanvasAndItsWidgetsWork) {
    Screen::SetSize(540, 960);
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("FixedRoot", 10);
    // The path is written in another case than in the test above and must find the same template.
    // The copy becomes a child of the canvas, whose size its stretched root then takes on.
    GameObject* view =
        Engine::Get().Instantiate(Resources::LoadTemplate("uiprefab/uitestpage"), canvas->transform(), false);
    ASSERT_NE(view, nullptr);

    // Content is 600 × 800 in the middle of the 720 × 1280 canvas, shown at 0.75.
    auto screenOf = [&](const char* path) {
        return *RectTransformUtility::GetScreenRect(
            static_cast<RectTransform*>(view->transform()->Find(path)));
    };
    EXPECT_EQ(screenOf(""), Rect(0, 0, 540, 960));
    // 600 × 0.75 = 450 and 800 × 0.75 = 600 pixels, centred: x = (540 - 450) / 2 = 45 and y = (960
    // - 600) / 2 = 180.
    EXPECT_EQ(screenOf("Content"), Rect(45, 180, 450, 600));
    // Y counts from the bottom. The title ends at 705 + 60 = 765, 15 pixels or 20 units below
    // Content's top edge at 780.
    EXPECT_EQ(screenOf("Content/Title"), Rect(60, 705, 420, 60));
    EXPECT_EQ(screenOf("Content/OkButton"), Rect(180, 210, 180, 67.5f));

    // Wired up when the copy woke: the slider's fill, the toggle's check mark, the field's label.
    EXPECT_EQ(At<RectTransform>(view, "Content/Slider/Fill")->anchorMax(), Vector2(0.4f, 1));
    EXPECT_EQ(At<Image>(view, "Content/Music/Check")->canvasAlpha(), 1.0f);
    EXPECT_EQ(At<Text>(view, "Content/Input/Text")->text(), "123");
    // The alpha of the group on the page root multiplies the image's own: 0.5 × 0.502 is about
    // 0.251.
    EXPECT_NEAR(At<Image>(view, "bg")->drawAlpha(), 0.5f * 128.0f / 255.0f, 1e-6f);

    // Taken from the copy, not the template. If the listener were still bound to the template's
    // component, this count would stay at 0.
    auto* counter = view->GetComponent<PageCounter>();
    ASSERT_TRUE(UITestDriver::Click(view, "Content/OkButton"));
    Frames(2);
    EXPECT_EQ(counter->clicks, 1) << "the layout-bound listener reaches the page root of the copy";
    ASSERT_TRUE(UITestDriver::Click(view, "Content/Music"));
    Frames(2);
    // The toggle started switched on, as its visible check mark showed, so one click turns it off
    // and hides the mark.
    EXPECT_FALSE(At<Toggle>(view, "Content/Music")->isOn());
    EXPECT_EQ(At<Image>(view, "Content/Music/Check")->canvasAlpha(), 0.0f);
    EXPECT_FALSE(UITestDriver::Click(view, "Content/NoSuchButton"));
    EXPECT_FALSE(UITestDriver::Click(view, "Content/OkButton/ButtonBg_2")) << "inactive: not on screen";
}

TEST_F(UILayoutTest, NodesGetRectTransformsFromARectOrAListedRectTransform) {
    struct Case {
        const char* name;
        const char* node;
        Vector2 sizeDelta;
    };
    for (const Case& c : std::vector<Case>{
             {"rect", R"({"name": "A", "rect": {"sizeDelta": [10, 20]}})", {10, 20}},
             {"listed",
              R"({"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [30, 40]}]})",
              {30, 40}},
             {"template with a rect override",
              R"({"prefab": "uiprefab/UITestPage", "rect": {"anchorMax": [0.5, 1], "sizeDelta": [5, 6]}})",
              {5, 6}},
         }) {
        SCOPED_TRACE(c.name);
        // The returned object is owned by this pointer and goes away at the end of each pass, so
        // the cases do not meet in one scene.
        std::unique_ptr<GameObject> go = Engine::Get().BuildDetached(nlohmann::json::parse(c.node), "test");
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->sizeDelta(), c.sizeDelta);
        // RectTransform derives from Transform, so this counts both kinds. One means that the
        // RectTransform took the place of the plain Transform instead of being added beside it.
        EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(UILayoutTest, NativeSizeComesFromTheSpriteFile) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas("C");
    Image* img = MakeImage("I", canvas->transform(), {0, 0}, {300, 300});
    img->set_sprite(Sprite::Named("UIAtlas/test/Dot"));
    img->SetNativeSize();
    // The 300 × 300 given at creation is replaced by the pixel size of the file.
    EXPECT_EQ(static_cast<RectTransform*>(img->transform())->sizeDelta(), Vector2(12, 8));

    // Without pixels (no file, or a file that is not a picture) the size is left alone.
    for (const char* path : {"UIAtlas/test/Missing", "UIAtlas/test/Broken"}) {
        SCOPED_TRACE(path);
        img->set_sprite(Sprite::Named(path));
        ASSERT_NE(img->sprite(), nullptr);
        EXPECT_EQ(img->sprite()->rect().width, 0.0f);
        img->SetNativeSize();
        // Still 12 × 8 from the Dot sprite: a sprite of width 0 must not shrink the image to
        // nothing.
        EXPECT_EQ(static_cast<RectTransform*>(img->transform())->sizeDelta(), Vector2(12, 8));
    }
    // Only the file that exists but cannot be read warns; the missing one is accepted silently.
    EXPECT_EQ(CountLogs(LogType::Warning), 1) << "the unreadable file is reported";
    EXPECT_EQ(Sprite::Named(""), nullptr);
}

TEST_F(UILayoutTest, TheCanvasRootRigOfTheGameWorksFromAScene) {
    // Built the way the game's canvas root builds its layers, from code.
    Screen::SetSize(540, 960);
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<RectTransform>();
    GameObject* camObj = GameObject::Create("UICamera", root->transform());
    camObj->transform()->set_localPosition({0, 0, -100});
    auto* cam = camObj->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_depth(5);
    // With the camera at z -100 the visible range runs from -100 - 50 = -150 to -100 + 200 = 100,
    // so objects at z 0 are inside it.
    cam->set_nearClipPlane(-50);
    cam->set_farClipPlane(200);
    std::vector<Canvas*> layers;
    // The index in layers follows this list: layers[1] has order 10 and takes the page, layers[4]
    // has order 700 and takes the prompt.
    for (int order : {0, 10, 20, 30, 700}) {
        GameObject* go = GameObject::Create("canvas", root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 0);
        rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, 0);
        // Stretching the anchors after the size was set to zero makes the layer exactly as large
        // as its parent.
        rt->set_anchorMin({0, 0});
        rt->set_anchorMax({1, 1});
        auto* c = go->AddComponent<Canvas>();
        c->set_renderMode(RenderMode::ScreenSpaceCamera);
        c->set_sortingOrder(order);
        c->set_worldCamera(cam);
        go->AddComponent<GraphicRaycaster>()->set_blockingObjects(GraphicRaycaster::BlockingObjects::TwoD);
        go->AddComponent<CanvasScaler>();
        go->transform()->set_localScale({1, 1, 1});
        layers.push_back(c);
    }
    GameObject* es = GameObject::Create("EventSystem", root->transform());
    es->AddComponent<EventSystem>();
    Object::DontDestroyOnLoad(root);

    GameObject* page = Engine::Get().Instantiate(Resources::LoadTemplate("uiprefab/UITestPage"),
                                                 layers[1]->transform(), false);
    Image* prompt = MakeImage("Prompt", layers[4]->transform(), {0, 0}, {100, 100});
    // 540 / 720 = 0.75, the same scale as on the overlay canvas, so Content must land on the same
    // pixels as before.
    EXPECT_NEAR(layers[1]->scaleFactor(), 0.75f, 1e-6f);
    uitest::ExpectRect(
        *RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(page->transform()->Find("Content"))),
        Rect(45, 180, 450, 600));
    EXPECT_EQ(UITestDriver::WhatIsAt({270, 480}), prompt->gameObject()) << "the prompt layer is on top";
    // The button's centre is (270, 243.75). The prompt covers y from 442.5 to 517.5 only, so it
    // does not hide the button although its layer is higher.
    Vector2 ok = *UITestDriver::ScreenCenter(page->transform()->Find("Content/OkButton")->gameObject());
    EXPECT_EQ(UITestDriver::WhatIsAt(ok)->name(), "OkButton");
    UITestDriver::ClickAt(ok);
    Frames(2);
    EXPECT_EQ(page->GetComponent<PageCounter>()->clicks, 1);
    // The pointer stays where it clicked, so it is still over the button.
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

}  // namespace
