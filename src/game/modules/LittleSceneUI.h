#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/BigInteger.h"

// The display text of a price, made again only when the level or the income ratio it was made
// for has changed: otherwise the big-number work would run for every visitor.
struct PriceText {
    bool made = false;
    int level = 0;
    float ratio = 0.0f;
    std::string text;
};

// The two scene widgets of one seat or gate: the countdown and the floating income text.
struct SceneUIArray {
    engine::Ref<engine::GameObject> VisitSeatGB;
    engine::Ref<engine::GameObject> SceneFlutterGB;
};

// Builds the countdown and floating-text widgets of the enclosure seats and the ticket gates, once
// per seat or gate, under the zoo scene's two widget mount points. One instance, kept by the data
// hub.
class LittleSceneUI {
  public:
    static constexpr int KindCountdown = 0;
    static constexpr int KindFlutterText = 1;

    engine::Ref<engine::GameObject> littleZooMountPoint;
    // Enclosure id -> seat index -> widgets.
    std::map<int, std::map<int, SceneUIArray>> zooSceneUIDic;
    engine::Ref<engine::GameObject> ticketMountPoint;
    // Gate id -> widgets.
    std::map<int, SceneUIArray> entrySceneUIDic;
    // Enclosure id -> the visit price its floating texts show.
    std::map<int, PriceText> littleZooPriceTexts;
    // The entry price the gates' floating texts show.
    PriceText entryPriceText;

    // The data hub's instance, made on first use.
    static LittleSceneUI* Get();

    // The countdown (kind 0) or the floating text (kind 1) of the seat, made at the seat's built-in
    // position when the seat has none yet (or the scene that held them was unloaded); null for
    // other kinds.
    engine::GameObject* GetLittleZooVisitSeatObject(int littleZooID, int seatIdx, int kind);
    // The same for a ticket gate, made at the gate's position.
    engine::GameObject* GetEntryUISceneObject(int entryID, int kind);
    // A copy of the template named "<copy's name>_<idx>", at `pos`, under `parent` keeping its world
    // placement.
    static engine::GameObject* SetLoadObject(engine::Vector3 pos, int idx, const std::string& templatePath,
                                             engine::Transform* parent);

    // Scales the countdown's "Text_UI" to VisitSeatCDScale and empties its progress image
    // "Text_UI/Image_Skill".
    static void ResetCountdown(engine::GameObject* countdown);
    // Writes "+<amount>" into the floating text and plays its "UINumber" animation from the start.
    static void ShowFlutterText(engine::GameObject* flutter, const std::string& amount);
    // Switches off the animation of every floating text that has played to its end (it stays as
    // its last frame left it), so a text at rest costs no frame work.
    void SettleFlutterTexts();
    // The cached text, or the display text of `price()` when the level or the ratio differ.
    template <class Price>
    static const std::string& PriceDisplay(PriceText& cached, int level, float ratio, Price&& price) {
        if (!cached.made || cached.level != level || cached.ratio != ratio) {
            cached.text = DisplayText(price());
            cached.made = true;
            cached.level = level;
            cached.ratio = ratio;
        }
        return cached.text;
    }

  private:
    // Floating-text animations that are playing.
    std::vector<engine::Ref<engine::Animator>> playingFlutters_;

    static std::string DisplayText(const BigInteger& amount);
    static engine::Transform* MountPoint(engine::Ref<engine::GameObject>& cached, const std::string& path);
};
