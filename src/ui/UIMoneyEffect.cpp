/*
 * Plays a burst of coins that flies to a point on the screen, shows a sparkle there and closes its
 * own page. BindView collects the coins and their resting places once; each Active then reads
 * target and kind from the page data, springs the coins out and starts a delay. When it ends,
 * OnDelayHide starts FlyAll, which sends the coins off one by one, and their arrivals, counted in
 * OnCoinArrived, lead to CloseLater. These steps run on timers and coroutines, so they carry a
 * weak pointer to alive_ to notice a destroyed page, and the delay and the close also compare run_
 * to notice a newer showing.
 */
#include "ui/UIMoneyEffect.h"

#include <any>
#include <utility>

#include "config/globalConfig.h"
#include "engine/core/Quaternion.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Timer.h"
#include "engine/ui/Sprite.h"
#include "framework/Debugger.h"
#include "framework/ResourceManager.h"
#include "framework/RoutineRunner.h"
#include "framework/TimerMgr.h"
#include "ui/PageMgr.h"

using engine::Ease;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

// The scale set here is the half size a coin takes in FlyCoin, not its size during the burst,
// which comes from its stored pose.
UIMoneyEffect::UIMoneyEffect()
    : UIPage(kPageName, UIType::PopUp, UIMode::DoNothing, UICollider::None, UITickedMode::None),
      scale(0.5f, 0.5f, 0.5f) {
    uiPath = "prefabs/Effect/UIMoneyEffect";
}

UIMoneyEffect::~UIMoneyEffect() {
    *alive_ = false;
}

// Reparents first, so the local values written afterwards count relative to the new parent.
// Rotation is reset in every case, position and scale on request; a null child is ignored.
void UIMoneyEffect::SetParent(Transform* child, Transform* parent, bool resetPosition, bool resetScale) {
    if (!child) return;
    child->SetParent(parent, false);
    child->set_localRotation(engine::Quaternion::identity());
    if (resetPosition) child->set_localPosition(Vector3::zero());
    if (resetScale) child->set_localScale(Vector3::one());
}

void UIMoneyEffect::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    m_MoneyEffectTrans = engine::Ref<Transform>(sceneTransform ? sceneTransform->Find(kCoinParent) : nullptr);
    if (!m_MoneyEffectTrans) Debugger::LogWarning(kCoinParent);
    // Emptied together because both lists are read with the same index; binding again without this
    // would count the coins twice.
    m_MoneyEffectChildList.clear();
    poses_.clear();
    if (Transform* parent = m_MoneyEffectTrans.get()) {
        for (int i = 0; i < parent->childCount(); ++i) {
            Transform* child = parent->GetChild(i);
            auto* rect = dynamic_cast<engine::RectTransform*>(child);
            m_MoneyEffectChildList.push_back(
                {engine::Ref<engine::RectTransform>(rect),
                 engine::Ref<engine::Image>(child->gameObject()->GetComponent<engine::Image>())});
            // The pose is taken before any tween has moved the coin, and SpringOut brings the coin
            // back to it in later showings. A child without a RectTransform still gets an entry,
            // which keeps the indexes of the two lists equal.
            poses_.push_back(
                {rect ? rect->anchoredPosition3D() : child->localPosition(), child->localScale()});
        }
        m_Animator = engine::Ref<engine::Animation>(parent->gameObject()->GetComponent<engine::Animation>());
    }
    m_MaxCount = static_cast<int32_t>(m_MoneyEffectChildList.size());
    // All in seconds. With ten coins, the first leaves about 0.6 after Active, the tenth at 0.6 +
    // 9 * 0.05 = 1.05, and that one lands at about 1.23.
    intervalTime = 0.05f;
    moveTime = 0.18f;
    money_delay_time = 0.6f;
    m_MoneyEffectObj = engine::Ref<engine::GameObject>(LoadSparkle());
    m_DiamondEffectObj = engine::Ref<engine::GameObject>(LoadSparkle());
    physicEffectObj = engine::Ref<engine::GameObject>(LoadSparkle());
}

// Gives each caller its own inactive object under the page, made from one configured resource. It
// stays dark until OnCoinArrived switches on the one that fits the money type.
engine::GameObject* UIMoneyEffect::LoadSparkle() {
    engine::GameObject* sparkle =
        ResourceManager::GetInstance()->LoadSceneObject(Config::globalConfig::getInstace().ScreenGoldEffect);
    SetParent(sparkle->transform(), sceneTransform.get(), true, true);
    sparkle->SetActive(false);
    return sparkle;
}

// Expects exactly two values, target then kind. The pointer form of any_cast yields null on a type
// mismatch instead of throwing, so each type can be tried in turn; a Vector3 loses its z. The
// halves are stored independently: a good target with an unreadable kind still replaces the old
// target.
void UIMoneyEffect::ReadPageData() {
    const auto* values = std::any_cast<std::vector<std::any>>(&m_data);
    bool read = values && values->size() == 2;
    if (read) {
        const std::any& target = (*values)[0];
        const std::any& kind = (*values)[1];
        if (const auto* v2 = std::any_cast<engine::Vector2>(&target)) {
            m_TargetPosition = *v2;
        } else if (const auto* v3 = std::any_cast<Vector3>(&target)) {
            m_TargetPosition = {v3->x, v3->y};
        } else {
            read = false;
        }
        if (const auto* type = std::any_cast<MoneyType>(&kind)) {
            m_MoneyType = *type;
        } else if (const auto* number = std::any_cast<int>(&kind)) {
            m_MoneyType = static_cast<MoneyType>(*number);
        } else {
            read = false;
        }
    }
    // The coins still fly, to the last target.
    if (!read) Debugger::LogWarning("[UI] UIMoneyEffect wants its target and its MoneyType as page data");
}

void UIMoneyEffect::Active() {
    UIPage::Active();
    // Makes delays and closes still pending from an earlier showing stale, since they hold the old
    // number.
    ++run_;
    ReadPageData();
    const auto kind = static_cast<int>(m_MoneyType);
    // An int from the page data is cast unchecked, so the kind can lie outside 0 to 2. The coins
    // then drop their override sprite, and SparkleOf finds no sparkle.
    const bool known = kind >= 0 && kind <= 2;
    // The coin's own gold look stays when the game has no such sprite.
    engine::Sprite* gold =
        known ? ResourceManager::GetInstance()->LoadObject<engine::Sprite>(kCoinSprite) : nullptr;
    for (const MoneyEffectData& coin : m_MoneyEffectChildList) {
        if (!coin.m_Icon) continue;
        if (!known) {
            coin.m_Icon->set_overrideSprite(nullptr);
        } else if (gold) {
            coin.m_Icon->set_overrideSprite(gold);
        }
    }
    const Vector3 at(m_TargetPosition.x, m_TargetPosition.y, 0.0f);
    for (const auto& sparkle : {m_MoneyEffectObj, m_DiamondEffectObj, physicEffectObj})
        if (sparkle) sparkle->transform()->set_position(at);
    if (m_Animator) {
        // OnDelayHide switched the component off at the end of the previous burst, so it has to be
        // enabled again before playing.
        m_Animator->set_enabled(true);
        m_Animator->Play(kSpringState);
    }
    SpringOut();

    const int run = run_;
    std::weak_ptr<bool> alive = alive_;
    auto fire = [this, alive, run] {
        // A timer left from an earlier showing does not fly this one's coins.
        if (!alive.expired() && run == run_) OnDelayHide();
    };
    if (TimerMgr* timers = TimerMgr::Instance()) {
        timers->AddTimer(kDelayTimer, money_delay_time, fire);
    } else {
        // Without it the effect would never end and would stay over the screen.
        Debugger::LogWarning(
            "[UI] UIMoneyEffect: no TimerMgr in the scene, the coins start on a plain delay");
        engine::Timer::Once(money_delay_time, fire);
    }
}

// Lasts as long as the spring clip. Without a clip the length is 0 and the coins are put straight
// in place, which is still needed: the last flight left them at the target with zero scale.
void UIMoneyEffect::SpringOut() {
    for (Tween& t : springTweens_)
        t.Kill();
    springTweens_.clear();
    const engine::AnimationClip* clip = m_Animator ? m_Animator->GetClip(kSpringState) : nullptr;
    const float length = clip ? clip->length() : 0.0f;
    for (size_t i = 0; i < m_MoneyEffectChildList.size(); ++i) {
        engine::RectTransform* coin = m_MoneyEffectChildList[i].Trans.get();
        if (!coin) continue;
        const CoinPose& pose = poses_[i];
        if (length <= 0.0f) {
            coin->set_anchoredPosition3D(pose.anchoredPosition);
            coin->set_localScale(pose.localScale);
            continue;
        }
        // From the middle of the burst out to the coin's place.
        coin->set_anchoredPosition3D({0.0f, 0.0f, pose.anchoredPosition.z});
        coin->set_localScale(Vector3::zero());
        engine::Ref<engine::RectTransform> ref(coin);
        springTweens_.push_back(Tween::To([ref] { return ref ? ref->anchoredPosition3D() : Vector3::zero(); },
                                          [ref](Vector3 p) {
                                              if (ref) ref->set_anchoredPosition3D(p);
                                          },
                                          pose.anchoredPosition, length)
                                    .SetEase(Ease::OutQuad)
                                    .SetTarget(coin));
        springTweens_.push_back(Tween::Scale(coin, pose.localScale, length).SetEase(Ease::OutQuad));
    }
}

void UIMoneyEffect::OnDelayHide() {
    if (m_Animator) m_Animator->set_enabled(false);
    // The burst is over: every coin starts its flight from its place.
    for (Tween& t : springTweens_)
        t.Kill(true);
    springTweens_.clear();
    if (m_MaxCount <= 0) {
        // No coin will arrive to end the effect.
        PageMgr::ClosePage<UIMoneyEffect>();
        return;
    }
    RoutineRunner::Run(FlyAll(alive_));
}

engine::Routine UIMoneyEffect::FlyAll(std::weak_ptr<bool> alive) {
    for (int i = 0;; ++i) {
        // The pointer is tested first, because after a wait the page may be gone and m_MaxCount
        // with it.
        if (alive.expired() || i >= m_MaxCount) co_return;
        FlyCoin(i);
        co_await engine::WaitForSeconds{intervalTime};
    }
}

void UIMoneyEffect::FlyCoin(int index) {
    if (index < 0 || index >= static_cast<int>(m_MoneyEffectChildList.size())) return;
    engine::RectTransform* coin = m_MoneyEffectChildList[static_cast<size_t>(index)].Trans.get();
    if (!coin) return;
    coin->set_localScale(scale);
    engine::Ref<engine::RectTransform> ref(coin);
    std::weak_ptr<bool> alive = alive_;
    // Works in world space, as the target does, and holds z at 0. Coins start 0.05 s apart and fly
    // for 0.18 s, so about four are under way at once and tweenPos refers to just the latest.
    tweenPos = Tween::To([ref] { return ref ? ref->position() : Vector3::zero(); },
                         [ref](Vector3 p) {
                             if (ref) ref->set_position({p.x, p.y, 0.0f});
                         },
                         Vector3(m_TargetPosition.x, m_TargetPosition.y, 0.0f), moveTime)
                   .SetEase(Ease::InSine)
                   .SetTarget(coin)
                   .OnComplete([this, alive, ref] {
                       if (alive.expired()) return;
                       // Hides the landed coin while others are still flying; the next SpringOut
                       // restores its scale.
                       if (ref) ref->set_localScale(Vector3::zero());
                       OnCoinArrived();
                   });
}

void UIMoneyEffect::OnCoinArrived() {
    const int32_t before = m_CurPlayCount++;
    // Counting from zero with ten coins, the ninth arrival has before = 8, and 8 + 2 is no longer
    // below 10, so the sparkle starts with the next-to-last coin. A single coin triggers it at
    // once.
    if (before + 2 < m_MaxCount) return;
    m_CurPlayCount = 0;
    if (engine::GameObject* sparkle = SparkleOf(m_MoneyType)) sparkle->SetActive(true);
    RoutineRunner::Run(CloseLater(alive_, run_));
}

engine::GameObject* UIMoneyEffect::SparkleOf(MoneyType type) const {
    switch (type) {
        case MoneyType::Physic:
            return physicEffectObj.get();
        case MoneyType::Money:
            return m_MoneyEffectObj.get();
        case MoneyType::Diamond:
            return m_DiamondEffectObj.get();
    }
    return nullptr;
}

// Receives the run number by value, as it was when the sparkle started, to compare with run_ after
// the wait.
engine::Routine UIMoneyEffect::CloseLater(std::weak_ptr<bool> alive, int run) {
    co_await engine::WaitForSeconds{kCloseDelay};
    // A close left from an earlier showing does not cut this one short.
    if (alive.expired() || run != run_) co_return;
    PageMgr::ClosePage<UIMoneyEffect>();
}

void UIMoneyEffect::Refresh() {
    if (m_MoneyEffectObj) m_MoneyEffectObj->SetActive(false);
    if (m_DiamondEffectObj) m_DiamondEffectObj->SetActive(false);
}

void UIMoneyEffect::Hide() {
    UIPage::Hide();
}
