#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// Which sparkle ends a coin flight.
enum class MoneyType { Diamond = 0, Money = 1, Physic = 2 };

// The coin fly effect: a burst of coins springs out, the coins fly one after another to a target
// (the gold counter), a sparkle plays there and the page closes itself. Shown with a list of two
// values as page data: the target (engine::Vector2, world coordinates) and the MoneyType (an int
// is taken too).
class UIMoneyEffect : public UIPage {
  public:
    static constexpr const char* kPageName = "UIMoneyEffect";

    static constexpr const char* kCoinParent = "UIHuoBi";
    static constexpr const char* kSpringState = "UIHuoBi";
    static constexpr const char* kCoinSprite = "UIAtlas/main/Gold";
    static constexpr const char* kDelayTimer = "DelayHide";
    static constexpr float kCloseDelay = 0.54f;

    // One flying coin.
    struct MoneyEffectData {
        engine::Ref<engine::RectTransform> Trans;
        engine::Ref<engine::Image> m_Icon;
    };

    UIMoneyEffect();
    ~UIMoneyEffect() override;

    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Animation>(kCoinParent)};
    }

    engine::Ref<engine::Transform> m_MoneyEffectTrans;
    std::vector<MoneyEffectData> m_MoneyEffectChildList;
    engine::Ref<engine::Animation> m_Animator;
    int32_t m_MaxCount = 0;
    int32_t m_CurPlayCount = 0;
    engine::Vector2 m_TargetPosition;
    MoneyType m_MoneyType = MoneyType::Money;
    float intervalTime = 0.0f;
    float moveTime = 0.0f;
    float money_delay_time = 0.0f;
    engine::Ref<engine::GameObject> m_MoneyEffectObj;
    engine::Ref<engine::GameObject> m_DiamondEffectObj;
    engine::Ref<engine::GameObject> physicEffectObj;
    engine::Vector3 scale;
    engine::Tween tweenPos;

    void BindView(engine::GameObject* view) override;
    void Active() override;
    void Refresh() override;
    void Hide() override;

    // Puts `child` under `parent` with no local rotation; its local position is kept or zeroed and
    // its local scale kept or set to 1.
    static void SetParent(engine::Transform* child, engine::Transform* parent, bool resetPosition,
                          bool resetScale);

  private:
    // Where each coin sits once it has sprung out, as laid out in the template: the spring puts the
    // coins back there on every run.
    struct CoinPose {
        engine::Vector3 anchoredPosition;
        engine::Vector3 localScale;
    };

    engine::GameObject* LoadSparkle();
    void ReadPageData();
    void SpringOut();
    void OnDelayHide();
    void FlyCoin(int index);
    void OnCoinArrived();
    engine::GameObject* SparkleOf(MoneyType type) const;
    engine::Routine FlyAll(std::weak_ptr<bool> alive);
    engine::Routine CloseLater(std::weak_ptr<bool> alive, int run);

    std::vector<CoinPose> poses_;
    std::vector<engine::Tween> springTweens_;
    // Counts the showings, so that what an earlier showing left waiting leaves this one alone.
    int run_ = 0;
    // Routines and timer callbacks may outlive the page; they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
