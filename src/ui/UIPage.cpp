/*
 * Carries a page from template to screen and back. Both Show overloads meet in TakeView, which
 * anchors and binds the view, and then run Active, Refresh and PageMgr::PopNode in that order.
 * Hide ends in FinishHide, at once or after the scale tweens, and that step drops the page data
 * and fires onClose. The remaining helpers wire buttons and localised texts to the bound view, so
 * they need sceneTransform or a widget to work on. The locale and load callbacks hold a weak copy
 * of alive_ and test it before they use the page.
 */
#include "ui/UIPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "config/I18N.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "framework/messages/UIMessage_AddToTick.h"
#include "game/core/data/GlobalDataManager.h"
#include "ui/PageMgr.h"
#include "ui/UIBind.h"
#include "ui/UIRoot.h"

using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

const char* ToString(UIType v) {
    switch (v) {
        case UIType::Normal:
            return "Normal";
        case UIType::Fixed:
            return "Fixed";
        case UIType::PopUp:
            return "PopUp";
        case UIType::Mask:
            return "Mask";
        case UIType::None:
            return "None";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "?";
}

const char* ToString(UIMode v) {
    return v == UIMode::DoScale ? "DoScale" : "DoNothing";
}

const char* ToString(UICollider v) {
    switch (v) {
        case UICollider::None:
            return "None";
        case UICollider::Normal:
            return "Normal";
        case UICollider::WithBg:
            return "WithBg";
    }
    return "?";
}

// The pointer leads into the entries_ vector, so a later Add may invalidate it. An entry whose
// widget is gone fails the ref test and is skipped.
TransItem* TextTransCache::Find(const engine::Text* widget) {
    for (auto& [ref, item] : entries_)
        if (ref && ref.get() == widget) return &item;
    return nullptr;
}

// Does not look for duplicates: call Find first, or Keys will list the widget twice while Find
// keeps returning the older entry.
void TextTransCache::Add(engine::Text* widget, TransItem item) {
    entries_.emplace_back(engine::Ref<engine::Text>(widget), std::move(item));
}

// Entries of destroyed widgets are skipped but not erased, so size() can be larger than this list.
std::vector<engine::Text*> TextTransCache::Keys() const {
    std::vector<engine::Text*> out;
    for (const auto& [ref, item] : entries_)
        if (engine::Text* t = ref.get()) out.push_back(t);
    return out;
}

// uiPath is still empty here. The derived constructor sets it, and with an empty path Show loads
// no view.
UIPage::UIPage(std::string pageName, UIType type, UIMode mode, UICollider collider, UITickedMode tickedMode)
    : name(std::move(pageName)), type(type), mode(mode), collider(collider), tickedMode(tickedMode) {
    UIBind::Bind();
}

// The flag is written as well as released, because the shared_ptr itself lives until the body has
// ended and a weak copy could still be locked during it.
UIPage::~UIPage() {
    *alive_ = false;
    if (localeSubscription_) engine::LocalizationSettings::RemoveSelectedLocaleChanged(localeSubscription_);
    // Their completions call back into this page.
    for (Tween* t : {&tweenShowColor, &tweenHideColor, &tweenShowScale, &tweenShowScale1, &tweenHideScale,
                     &tweenHideScale1})
        t->Kill();
}

void UIPage::Tick(int) {}

void UIPage::Refresh() {}

void UIPage::OnLocaleChanged() {}

// A failed load returns before Active, so the page stays inactive and, with sceneObject still
// empty, the next call tries the load again.
void UIPage::Show() {
    if (!sceneObject && !uiPath.empty()) {
        GameObject* tmpl = PageMgr::delegateSyncLoadUI ? PageMgr::delegateSyncLoadUI(uiPath)
                                                       : engine::Resources::LoadTemplate(uiPath);
        GameObject* view = tmpl ? engine::Engine::Get().Instantiate(tmpl, nullptr, false) : nullptr;
        if (!view) {
            Debugger::LogError("[UI] Cant sync load your ui prefab.uiPath = " + uiPath);
            return;
        }
        TakeView(view, false);
    }
    Active();
    Refresh();
    PageMgr::PopNode(this);
}

void UIPage::Show(ShowCallback callback) {
    UIRoot::Instance()->StartCoroutine(AsyncShow(std::move(callback)));
}

// The callback is taken by value because the routine can outlive the call that started it.
engine::Routine UIPage::AsyncShow(ShowCallback callback) {
    // With a view already there, or none to load, the page is shown without waiting for a frame.
    if (sceneObject || uiPath.empty()) {
        Active();
        Refresh();
        PageMgr::PopNode(this);
        if (callback) callback();
        co_return;
    }
    isLoading_ = true;
    std::weak_ptr<bool> alive = alive_;
    // Holds its own copy of the callback, since the load may finish after this routine has ended.
    auto done = [this, alive, callback](GameObject* loaded) {
        if (auto a = alive.lock(); a && *a) OnAsyncLoaded(loaded, callback);
    };
    if (PageMgr::delegateAsyncLoadUI) {
        PageMgr::delegateAsyncLoadUI(uiPath, done);
    } else {
        // No loader installed: the engine's own asynchronous load.
        engine::Resources::LoadAsync<GameObject>(uiPath)->OnCompleted([done](engine::AsyncOperation& op) {
            // An asset of another type becomes null in the cast and is then reported as a failed
            // load.
            done(dynamic_cast<GameObject*>(static_cast<engine::ResourceRequest&>(op).asset()));
        });
    }
    // This loop only watches the clock; the showing is done by OnAsyncLoaded. Running out of time
    // logs and ends the wait but does not cancel the load, so one that completes after 12 seconds
    // still shows the page.
    const float started = engine::Time::realtimeSinceStartup();
    while (true) {
        co_await engine::NextFrame{};
        if (!isLoading_) co_return;
        if (engine::Time::realtimeSinceStartup() - started >= 10.0f) {
            Debugger::LogError("[UI] WTF async load your ui prefab timeout!");
            co_return;
        }
    }
}

void UIPage::OnAsyncLoaded(GameObject* loaded, const ShowCallback& callback) {
    // Cleared before anything can fail, so the waiting routine stops after a failed load too. In
    // that case the callback is not run.
    isLoading_ = false;
    // A view made meanwhile (a synchronous show) is kept; the late template is not copied.
    if (!sceneObject) {
        GameObject* view = loaded ? engine::Engine::Get().Instantiate(loaded, nullptr, false) : nullptr;
        if (!view) {
            // Nothing to show: the page stays without a view, as after a failed synchronous load.
            Debugger::LogError("[UI] Cant async load your ui prefab.uiPath = " + uiPath);
            return;
        }
        TakeView(view, true);
    }
    Active();
    Refresh();
    PageMgr::PopNode(this);
    if (callback) callback();
}

// Anchoring comes first because it sets sceneTransform, which the lookups in BindView overrides
// need. bgImg and m_ContentTrans are filled only afterwards, so an override cannot use them yet.
void UIPage::TakeView(GameObject* view, bool async) {
    AnchorUISceneObject(view);
    BindView(view);
    isAsyncUI = async;
    Transform* bg = view->transform()->Find("bg");
    bgImg = engine::Ref<engine::Image>(bg ? bg->gameObject()->GetComponent<engine::Image>() : nullptr);
    m_ContentTrans = engine::Ref<Transform>(view->transform()->Find("Content"));
}

// isActived covers a page that has no view. During a hide animation the result stays true until
// FinishHide.
bool UIPage::isActive() const {
    return (sceneObject && sceneObject->activeSelf()) || isActived;
}

void UIPage::AnchorUISceneObject(GameObject* view) {
    UIRoot* ui = UIRoot::Instance();
    if (!ui || !view) return;
    sceneObject = engine::Ref<GameObject>(view);
    sceneTransform = engine::Ref<Transform>(view->transform());
    Transform* t = view->transform();
    auto* rt = dynamic_cast<engine::RectTransform*>(t);
    // Read before the move to the layer, so that the values can be written back after it.
    const engine::Vector2 anchored = rt ? rt->anchoredPosition() : engine::Vector2{};
    const engine::Vector2 size = rt ? rt->sizeDelta() : engine::Vector2{};
    const Vector3 local = t->localPosition();
    const Vector3 scale = t->localScale();
    Transform* layer = nullptr;
    // UIType::None picks no layer, and the view then keeps the parent it has.
    switch (type) {
        case UIType::Normal:
            layer = ui->normalRoot.get();
            break;
        case UIType::Fixed:
            layer = ui->fixedRoot.get();
            break;
        case UIType::PopUp:
            layer = ui->popupRoot.get();
            break;
        case UIType::Mask:
            layer = ui->maskRoot.get();
            break;
        case UIType::None:
            break;
    }
    if (layer) t->SetParent(layer, false);
    // The template's own placement survives the move.
    if (rt) {
        rt->set_anchoredPosition(anchored);
        rt->set_sizeDelta(size);
    } else {
        t->set_localPosition(local);
    }
    t->set_localScale(scale);
}

void UIPage::BindView(GameObject* view) {
    std::weak_ptr<bool> alive = alive_;
    // Zero means not subscribed, so binding again does not add a second listener.
    if (!localeSubscription_) {
        localeSubscription_ = engine::LocalizationSettings::AddSelectedLocaleChanged(
            [this, alive](const engine::Locale* locale) {
                if (auto a = alive.lock(); a && *a) OnSelectedLocaleChanged(locale);
            });
    }
    if (topmode == UITopMode::AddTop && view) {
        // The bar becomes a child of the view, so it appears and disappears with it.
        if (GameObject* bar = engine::Resources::LoadTemplate("UIPrefab/UICurrency")) {
            engine::Engine::Get().Instantiate(bar, view->transform(), false);
        } else {
            Debugger::LogError("[UI] Cant load the currency bar UIPrefab/UICurrency for " + name);
        }
    }
    if (tickedMode == UITickedMode::Update) UIMessage_AddToTick::Send(this, name);
}

// Scaling "Content" alone leaves the sibling "bg" at full size behind it; a view without that
// child is scaled as a whole.
Transform* UIPage::AnimatedNode() const {
    if (m_ContentTrans) return m_ContentTrans.get();
    return sceneTransform.get();
}

void UIPage::Active() {
    if (sceneObject) {
        // Later siblings are drawn on top, so this brings the page to the front of its layer.
        sceneTransform->SetAsLastSibling();
        sceneObject->SetActive(true);
    }
    isActived = true;
    Transform* node = AnimatedNode();
    if (alphaBackground == UIAlphaBackground::DoAlpha && bgImg) {
        // An earlier fade is stopped first, or two tweens would write the same alpha.
        tweenShowColor.Kill();
        engine::Color c = bgImg->color();
        c.a = 0.0f;
        bgImg->set_color(c);
        tweenShowColor = Tween::Fade(bgImg.get(), 1.0f, 0.28f).SetEase(Ease::Linear);
    }
    if (mode == UIMode::DoScale && node) {
        tweenShowScale.Kill();
        tweenShowScale1.Kill();
        node->set_localScale({0.0f, 0.0f, 0.0f});
        engine::Ref<Transform> target(node);
        // Grows past full size, then settles: 0.12 s to 1.15 and 0.16 s back to 1 make 0.28 s, the
        // length of the background fade.
        tweenShowScale =
            Tween::Scale(node, {1.15f, 1.15f, 1.0f}, 0.12f)
                .SetEase(Ease::InOutSine)
                .OnComplete([this, target] {
                    tweenShowScale1 =
                        Tween::Scale(target.get(), {1.0f, 1.0f, 1.0f}, 0.16f).SetEase(Ease::InOutSine);
                });
    }
}

// With DoScale the call returns while the page is still up, and FinishHide follows when both
// tweens are done: 0.08 s + 0.17 s = 0.25 s, matching the fade. Without it the page is closed
// before this returns.
void UIPage::Hide() {
    Transform* node = AnimatedNode();
    if (alphaBackground == UIAlphaBackground::DoAlpha && bgImg) {
        tweenHideColor.Kill();
        engine::Color c = bgImg->color();
        c.a = 1.0f;
        bgImg->set_color(c);
        tweenHideColor = Tween::Fade(bgImg.get(), 0.0f, 0.25f).SetEase(Ease::Linear);
    }
    if (mode == UIMode::DoScale && node) {
        tweenHideScale.Kill();
        tweenHideScale1.Kill();
        node->set_localScale({1.0f, 1.0f, 1.0f});
        engine::Ref<Transform> target(node);
        tweenHideScale =
            Tween::Scale(node, {1.15f, 1.15f, 1.0f}, 0.08f).SetEase(Ease::InSine).OnComplete([this, target] {
                tweenHideScale1 = Tween::Scale(target.get(), {0.0f, 0.0f, 1.0f}, 0.17f)
                                      .SetEase(Ease::InOutSine)
                                      .OnComplete([this] { FinishHide(); });
            });
        return;
    }
    FinishHide();
}

// The view is off and m_data is empty by the time onClose fires, so a close listener has to take
// its result from closeDetail.
void UIPage::FinishHide() {
    if (sceneObject) sceneObject->SetActive(false);
    m_data.reset();
    isActived = false;
    InvokeCloseAndRemoveAllListeners();
}

// Listeners last for one closing and must be added again for the next showing. closeDetail is not
// reset here.
void UIPage::InvokeCloseAndRemoveAllListeners() {
    onClose.Invoke(closeDetail);
    onViewAction.RemoveAllListeners();
    onClose.RemoveAllListeners();
}

engine::Button* UIPage::RegistBtnAndClick(const std::string& path, ClickHandler onClick, bool isScaleAnim,
                                          bool isButtonSound) {
    if (!sceneTransform) return nullptr;
    Transform* child = sceneTransform->Find(path);
    if (!child) {
        Debugger::LogWarning(path);
        return nullptr;
    }
    auto* button = child->gameObject()->GetComponent<engine::Button>();
    if (!button) return nullptr;
    // Lets a page register the same button again, as UIOfflineRewardPage does after a language
    // change, without one click running the handler twice.
    button->onClick().RemoveAllListeners();
    engine::Ref<GameObject> object(child->gameObject());
    button->onClick().AddListener([onClick, object, isScaleAnim, isButtonSound] {
        // The handler may destroy the button, so the reference is tested again before the
        // animation.
        if (onClick) onClick(object ? object->name() : std::string());
        if (isScaleAnim && object) BtnScaleAnim(object.get(), 1.1f, 0.95f);
        if (isButtonSound) PageMgr::PlayButtonSound();
    });
    return button;
}

engine::Button* UIPage::RegistBtnAndClick(GameObject* node, ClickHandler onClick, bool isScaleAnim) {
    if (!node) return nullptr;
    auto* button = node->GetComponent<engine::Button>();
    if (!button) return nullptr;
    engine::Ref<GameObject> object(node);
    // Earlier listeners stay, so registering a node twice runs both handlers on one click.
    button->onClick().AddListener([onClick, object, isScaleAnim] {
        if (onClick) onClick(object ? object->name() : std::string());
        if (isScaleAnim && object) BtnScaleAnim(object.get(), 1.1f, 0.95f);
        PageMgr::PlayButtonSound();
    });
    return button;
}

void UIPage::BtnScaleAnim(GameObject* object, float bigScale, float smallScale) {
    if (!object) return;
    Transform* t = object->transform();
    // Starting from 1 keeps quick repeated clicks from building on a half-finished scale. A button
    // laid out at another scale also ends at 1.
    t->set_localScale({1.0f, 1.0f, 1.0f});
    engine::Ref<Transform> target(t);
    engine::Sequence::Create()
        .Append(Tween::Scale(t, {bigScale, bigScale, bigScale}, 0.1f).SetEase(Ease::InSine))
        .Append(Tween::Scale(t, {smallScale, smallScale, smallScale}, 0.1f).SetEase(Ease::InSine))
        .AppendCallback([target] {
            if (target) target->set_localScale({1.0f, 1.0f, 1.0f});
        });
}

void UIPage::GetTransTemplateAllTextShow(Transform* root, bool includeInactive, const std::string& pageName) {
    std::vector<engine::Text*> widgets;
    if (root) widgets = root->gameObject()->GetComponentsInChildren<engine::Text>(includeInactive);
    // Used when no page cache applies; it is lost on return, so the template texts are not
    // remembered.
    TextTransCache fresh;
    TextTransCache* cache = &fresh;
    if (!pageName.empty()) {
        // A name that is not registered has no cache to keep: the texts are bound without one.
        if (UIPage* page = PageMgr::FindPage(pageName)) {
            cache = &page->cachedTextTrans;
            if (widgets.empty()) widgets = cache->Keys();
        }
    }
    for (engine::Text* widget : widgets) {
        // Caught per widget, so one bad text does not stop the others from being bound.
        try {
            TransItem* known = cache->Find(widget);
            // On first sight the widget still holds its "#" key, which is stored. On later calls
            // it shows a translation, so the stored key is put back and the "#" test below passes
            // again. A text that is neither cached nor marked is left alone.
            if (!known && widget->text().starts_with("#")) {
                cache->Add(widget, TransItem{widget->text()});
            } else if (known) {
                widget->set_text(known->text);
            }
            if (widget->text().starts_with("#")) GetTransTemplateText(widget);
        } catch (const std::exception& e) {
            engine::Debug::LogError("Problem with text: " + widget->text() + " of " +
                                    widget->gameObject()->name() + " : " + e.what());
        }
    }
}

std::string UIPage::GetTransTemplateText(engine::Text* widget) {
    // Drops the leading "#". The text must not be empty, or substr throws std::out_of_range.
    std::string key = widget->text().substr(1);
    GameObject* go = widget->gameObject();
    auto* binding = go->GetComponent<engine::LocalizeStringEvent>();
    if (!binding) {
        binding = go->AddComponent<engine::LocalizeStringEvent>();
        binding->StringReference().WaitForCompletion = true;
    }
    binding->SetTable(I18N::kTableCollection);
    binding->SetEntry(key);
    binding->RefreshString();
    engine::Ref<engine::Text> target(widget);
    binding->AddUpdateStringListener([target](const std::string& text) {
        if (target) target->set_text(text);
    });
    // The listener was not yet attached at the refresh above, hence another one after adding it.
    binding->StringReference().RefreshString();
    return binding->StringReference().GetLocalizedString();
}

// Also gives no value while the localisation object does not exist, so callers must handle an
// empty result.
std::optional<std::string> UIPage::GetL10NString(const std::string& key) {
    I18N* i18n = GlobalDataManager::GetInstance()->i18n.get();
    if (!i18n) return std::nullopt;
    return i18n->GetL10N(key);
}

// Returns a ratio, not a percentage: 1 and 4 give 0.25.
float UIPage::AddPercentage(int a, int b) {
    if (b == 0) throw std::domain_error("Attempted to divide by zero.");
    // Exact: a / b to three decimals, halves away from zero.
    long long n = static_cast<long long>(a) * 1000;
    // 64-bit values leave room for a * 1000 and for the absolute value of the smallest int.
    long long d = b;
    bool negative = (n < 0) != (d < 0);
    n = std::llabs(n);
    d = std::llabs(d);
    // Adding half the divisor rounds halves up: for 1 / 16, (2000 + 16) / 32 = 63, which becomes
    // "0.063". The sign is handled apart, so -1 / 16 gives -0.063, and a result that rounds to
    // zero gets no minus.
    long long q = (2 * n + d) / (2 * d);
    std::string text = fmt::format("{}{}.{:03}", negative && q != 0 ? "-" : "", q / 1000, q % 1000);
    return std::strtof(text.c_str(), nullptr);
}

// Either background may be missing. Only the button component is disabled, so the object stays
// visible.
void UIPage::SwitchButtonUnclickable(engine::Button* button, bool clickable) {
    if (!button) return;
    Transform* t = button->transform();
    if (Transform* on = t->Find("ButtonBg_1")) on->gameObject()->SetActive(clickable);
    if (Transform* off = t->Find("ButtonBg_2")) off->gameObject()->SetActive(!clickable);
    button->set_enabled(clickable);
}

// Counts calls, not time: with restrictTime at 3, three calls return false and the fourth returns
// true, as do later ones until the field is set again.
bool UIPage::RestrictLongPressTime() {
    if (restrictTime > 0) {
        --restrictTime;
        return false;
    }
    restrictTime = 0;
    return true;
}

void UIPage::UIButtonEffectSimplePlayer(GameObject*) {}

// Only a page that is shown and in PageMgr's active list has its texts bound again, and inactive
// widgets are passed over. OnLocaleChanged runs either way, so overrides must cope with a page
// that has no view yet.
void UIPage::OnSelectedLocaleChanged(const engine::Locale*) {
    if (isActived) {
        std::vector<UIPage*>& active = PageMgr::GetActivePages();
        if (std::find(active.begin(), active.end(), this) != active.end())
            GetTransTemplateAllTextShow(sceneTransform.get(), false, name);
    }
    OnLocaleChanged();
}

std::string UIPage::ToString() const {
    // The leading :: is needed because this member hides the free ToString functions.
    return ">Name:" + name + ",ID:" + std::to_string(id) + ",Type:" + ::ToString(type) +
           ",ShowMode:" + ::ToString(mode) + ",Collider:" + ::ToString(collider);
}
