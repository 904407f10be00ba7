#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/BoundEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Debugger.h"
#include "framework/TickBase.h"

namespace engine {
class Locale;
}

// Which canvas layer of the canvas root a page's view goes under.
enum class UIType { Normal = 0, Fixed = 1, PopUp = 2, Mask = 3, None = 4 };
// How a page's view appears and goes.
enum class UIMode { DoNothing = 0, DoScale = 1 };
enum class UICollider { None = 0, Normal = 1, WithBg = 2 };
enum class UITopMode { None = 0, AddTop = 1 };
enum class UITickedMode { None = 0, Update = 1 };
enum class UIAlphaBackground { None = 0, DoAlpha = 1 };

const char* ToString(UIType v);
const char* ToString(UIMode v);
const char* ToString(UICollider v);

// The template text ("#" and the key) of one localised text widget.
struct TransItem {
    std::string text;
};

// Localised text widgets and their template texts, in the order they were first seen.
class TextTransCache {
  public:
    // Null when the widget is not in the cache.
    TransItem* Find(const engine::Text* widget);
    void Add(engine::Text* widget, TransItem item);
    // The widgets still alive, in order.
    std::vector<engine::Text*> Keys() const;
    size_t size() const { return entries_.size(); }

  private:
    std::vector<std::pair<engine::Ref<engine::Text>, TransItem>> entries_;
};

class UIPageCloseEvent : public engine::BoundEvent<int> {};
class UIPageActionEvent : public engine::BoundEvent<int, std::any> {};

// Base of every screen. A page is a plain object owning one view: a copy of the template at `uiPath`,
// placed under its layer of the canvas root on the first show and kept for the run. PageMgr creates,
// registers, shows and closes pages.
//
// A page class names itself with `kPageName` (the registry key) and passes it on:
//
//   class UIMain : public UIPage {
//     public:
//       static constexpr const char* kPageName = "UIMain";
//       UIMain() : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None)
//       {
//           uiPath = "uiprefab/UIMain";
//       }
//       void BindView(engine::GameObject* view) override {
//           UIPage::BindView(view);
//           GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
//           RegistBtnAndClick("Content/OkButton", [this](const std::string&) { PageMgr::ClosePage(this); });
//       }
//       void Refresh() override { ... redraw from m_data ... }
//   };
class UIPage : public TickBase {
  public:
    using ShowCallback = std::function<void()>;
    using ClickHandler = std::function<void(const std::string& objectName)>;

    UIPage(std::string name, UIType type, UIMode mode, UICollider collider, UITickedMode tickedMode);
    ~UIPage() override;
    UIPage(const UIPage&) = delete;
    UIPage& operator=(const UIPage&) = delete;

    std::string name;
    int id = -1;
    UIType type;
    UITopMode topmode = UITopMode::None;
    UIMode mode;
    UICollider collider;
    UITickedMode tickedMode;
    UIAlphaBackground alphaBackground = UIAlphaBackground::None;
    std::string uiPath;
    engine::Ref<engine::GameObject> sceneObject;
    engine::Ref<engine::Transform> sceneTransform;
    bool isAsyncUI = false;
    bool isActived = false;
    std::any m_data;
    engine::Ref<engine::Image> bgImg;
    engine::Ref<engine::Transform> m_ContentTrans;
    int closeDetail = -1;
    UIPageCloseEvent onClose;
    UIPageActionEvent onViewAction;
    engine::Tween tweenShowColor;
    engine::Tween tweenHideColor;
    engine::Tween tweenShowScale;
    engine::Tween tweenShowScale1;
    engine::Tween tweenHideScale;
    engine::Tween tweenHideScale1;
    TextTransCache cachedTextTrans;
    int restrictTime = 0;

    // Ticked every frame by the game loop when `tickedMode` is Update.
    void Tick(int deltaTimeMS) override;
    // Binds a freshly loaded view, once; overrides call the base first.
    virtual void BindView(engine::GameObject* view);
    // Redraws from the page data.
    virtual void Refresh();
    // Brings the view to the front and shows it.
    virtual void Active();
    virtual void Hide();
    // After the interface language changed.
    virtual void OnLocaleChanged();

    // Loads and binds the view on the first call, then Active, Refresh and the back-stack step.
    void Show();
    // The same with the view loaded through PageMgr's asynchronous loader, as a routine on the
    // canvas root; `callback` runs once the page is shown.
    void Show(ShowCallback callback);
    bool isActive() const;
    // Parents the view under the root of its layer, keeping the template's own placement.
    void AnchorUISceneObject(engine::GameObject* view);

    // The button at a child path of the view: its click listeners are replaced by one calling
    // `onClick` with the child's name (with the press animation and the button sound when asked).
    engine::Button* RegistBtnAndClick(const std::string& path, ClickHandler onClick, bool isScaleAnim = true,
                                      bool isButtonSound = true);
    // The same for a given node, adding to its listeners; always with the button sound.
    engine::Button* RegistBtnAndClick(engine::GameObject* node, ClickHandler onClick,
                                      bool isScaleAnim = true);
    // Press animation: 1 → bigScale → smallScale → 1.
    static void BtnScaleAnim(engine::GameObject* object, float bigScale, float smallScale);

    // The component T of the child at the path (a warning names a missing child).
    template <class T>
    T* RegistCompent(const std::string& path);
    // The component T of the child at the path, added when the child has none.
    template <class T>
    T* AddCompentInChildren(const std::string& path);

    // Binds every text under `root` whose text begins with "#" to the string table entry it names.
    // With a page name the page's cache remembers the template texts, so a later call puts them back
    // and binds again; a root without texts then re-binds the cached widgets.
    static void GetTransTemplateAllTextShow(engine::Transform* root, bool includeInactive,
                                            const std::string& pageName);
    // Binds one "#key" text to its entry; returns the text in the current language.
    static std::string GetTransTemplateText(engine::Text* widget);
    // The key's text from the game's localisation; none when the key is absent.
    static std::optional<std::string> GetL10NString(const std::string& key);

    // a / b rounded to three decimals, halves away from zero. b must not be 0.
    float AddPercentage(int a, int b);
    static void SwitchButtonUnclickable(engine::Button* button, bool clickable);
    bool RestrictLongPressTime();
    void UIButtonEffectSimplePlayer(engine::GameObject* node);
    void InvokeCloseAndRemoveAllListeners();
    void OnSelectedLocaleChanged(const engine::Locale* locale);

    std::string ToString() const;

  private:
    engine::Routine AsyncShow(ShowCallback callback);
    void OnAsyncLoaded(engine::GameObject* loaded, const ShowCallback& callback);
    // Anchor, bind and find "bg" and "Content" for a freshly copied view.
    void TakeView(engine::GameObject* view, bool async);
    void FinishHide();
    engine::Transform* AnimatedNode() const;

    bool isLoading_ = false;
    int localeSubscription_ = 0;
    // Callbacks that may outlive the page check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
T* UIPage::RegistCompent(const std::string& path) {
    if (!sceneTransform) return nullptr;
    engine::Transform* child = sceneTransform->Find(path);
    if (!child) {
        Debugger::LogWarning(path);
        return nullptr;
    }
    return child->gameObject()->GetComponent<T>();
}

template <class T>
T* UIPage::AddCompentInChildren(const std::string& path) {
    if (!sceneTransform) return nullptr;
    engine::Transform* child = sceneTransform->Find(path);
    if (!child) return nullptr;
    T* c = child->gameObject()->GetComponent<T>();
    return c ? c : child->gameObject()->AddComponent<T>();
}
