/*
 * Hands out the countdown and floating-text objects of a seat or gate, creating the pair on first
 * request and again once either object is gone. The getters look in a map keyed by seat or gate,
 * load copies of two templates when needed and hang them under a cached mount point.
 * ResetCountdown and ShowFlutterText then prepare such an object for a visitor. ShowFlutterText
 * also records the animator it starts, and SettleFlutterTexts, called repeatedly, switches it off
 * once it has finished.
 */
#include "game/modules/LittleSceneUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "config/globalConfig.h"
#include "engine/scene/Animator.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DravoBigInt.h"
#include "framework/ResourceManager.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/LittleZooBuildinPos.h"
#include "game/entities/LittleZooBuildinPosManager.h"

namespace {

engine::Vector3 Uniform(float v) {
    return {v, v, v};
}

// The two widgets are made as a pair, so losing one makes the whole pair count as missing.
bool IsLive(const SceneUIArray& widgets) {
    return widgets.VisitSeatGB && widgets.SceneFlutterGB;
}

}  // namespace

LittleSceneUI* LittleSceneUI::Get() {
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    // The hub's pointer decides, not the static: if the hub holds null again, a new instance
    // replaces the old one, and its widget maps start empty.
    if (hub->littleSceneUI == nullptr) {
        // Lives for the run, like the hub that points to it.
        static std::unique_ptr<LittleSceneUI> instance;
        instance = std::make_unique<LittleSceneUI>();
        hub->littleSceneUI = instance.get();
    }
    return hub->littleSceneUI;
}

engine::Transform* LittleSceneUI::MountPoint(engine::Ref<engine::GameObject>& cached,
                                             const std::string& path) {
    // Looked up again only when the scene that held it is gone.
    if (!cached) cached = engine::GameObject::Find(path);
    // Null when the scene has no object at that path.
    return cached ? cached->transform() : nullptr;
}

engine::GameObject* LittleSceneUI::SetLoadObject(engine::Vector3 pos, int idx,
                                                 const std::string& templatePath, engine::Transform* parent) {
    engine::GameObject* copy = ResourceManager::GetInstance()->LoadSceneObject(templatePath);
    // The index tells copies of one template apart: index 3 appends "_3" to the copy's name.
    copy->set_name(copy->name() + "_" + std::to_string(idx));
    // Placed in world space first; the `true` below then keeps that placement whatever the
    // parent's own transform is.
    copy->transform()->set_position(pos);
    copy->transform()->SetParent(parent, true);
    return copy;
}

engine::GameObject* LittleSceneUI::GetLittleZooVisitSeatObject(int littleZooID, int seatIdx, int kind) {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    // Creates an empty entry for a seat not seen before. If a lookup below throws, the entry stays
    // empty and the next call tries again.
    SceneUIArray& widgets = zooSceneUIDic[littleZooID][seatIdx];
    if (!IsLive(widgets)) {
        const LittleZooBuildinPos* seats =
            LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(littleZooID);
        if (seats == nullptr)
            throw std::out_of_range(fmt::format("enclosure {} has no built-in seats", littleZooID));
        // at() throws for a seat index beyond the built-in positions, before any object is created
        // or destroyed.
        const engine::Vector3 seatPos = seats->visitPosList.at(static_cast<size_t>(seatIdx));
        engine::Transform* mount = MountPoint(littleZooMountPoint, global.BuildVisitEffect);
        // One of the two may still be alive; without this it would stay in the scene beside its
        // replacement, with nothing pointing to it.
        if (widgets.VisitSeatGB) engine::Object::Destroy(widgets.VisitSeatGB.get());
        if (widgets.SceneFlutterGB) engine::Object::Destroy(widgets.SceneFlutterGB.get());
        widgets.VisitSeatGB = SetLoadObject(seatPos, seatIdx, global.VisitSeatCDObject, mount);
        // Only the countdown is rescaled; the floating text keeps the scale it was loaded with.
        widgets.VisitSeatGB->transform()->set_localScale(Uniform(global.CdTimeZoom));
        widgets.SceneFlutterGB = SetLoadObject(seatPos, seatIdx, global.SceneFlutterTextObject, mount);
    }
    if (kind == KindCountdown) return widgets.VisitSeatGB.get();
    if (kind == KindFlutterText) return widgets.SceneFlutterGB.get();
    return nullptr;
}

engine::GameObject* LittleSceneUI::GetEntryUISceneObject(int entryID, int kind) {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    SceneUIArray& widgets = entrySceneUIDic[entryID];
    if (!IsLive(widgets)) {
        const auto& gates =
            GlobalDataManager::GetInstance()->zooGameSceneData->entryGateSenceData.entryGatesVector;
        // The gate id serves directly as index into the scene's gate positions, and at() throws
        // for an id outside them.
        const engine::Vector3 pos = gates.at(static_cast<size_t>(entryID));
        engine::Transform* mount = MountPoint(ticketMountPoint, global.TicketsQueueEffect);
        if (widgets.VisitSeatGB) engine::Object::Destroy(widgets.VisitSeatGB.get());
        if (widgets.SceneFlutterGB) engine::Object::Destroy(widgets.SceneFlutterGB.get());
        widgets.VisitSeatGB = SetLoadObject(pos, entryID, global.VisitSeatCDObject, mount);
        widgets.VisitSeatGB->transform()->set_localScale(Uniform(global.CdTimeZoom));
        widgets.SceneFlutterGB = SetLoadObject(pos, entryID, global.SceneFlutterTextObject, mount);
        // Moves the text off the gate while the countdown stays on it: for a gate at (2, 0, 5) the
        // text stands at (12, 15, 15).
        widgets.SceneFlutterGB->transform()->set_position(pos + engine::Vector3{10.0f, 15.0f, 10.0f});
    }
    if (kind == KindCountdown) return widgets.VisitSeatGB.get();
    if (kind == KindFlutterText) return widgets.SceneFlutterGB.get();
    return nullptr;
}

void LittleSceneUI::ResetCountdown(engine::GameObject* countdown) {
    engine::Transform* textUI = countdown->transform()->Find("Text_UI");
    if (textUI == nullptr) return;
    textUI->set_localScale(Uniform(Config::globalConfig::getInstace().VisitSeatCDScale));
    // A countdown without this child, or without an image on it, is still scaled and simply has no
    // progress to empty.
    if (engine::Transform* skill = textUI->Find("Image_Skill"))
        if (auto* image = skill->gameObject()->GetComponent<engine::Image>()) image->set_fillAmount(0.0f);
}

void LittleSceneUI::ShowFlutterText(engine::GameObject* flutter, const std::string& amount) {
    engine::Transform* textNode = flutter->transform()->Find("SceneFlutterText01");
    if (textNode == nullptr) return;
    engine::GameObject* go = textNode->gameObject();
    // Written in place: the label keeps its storage from one visitor to the next.
    if (auto* label = go->GetComponent<engine::TextLabel>()) label->text.assign(1, '+').append(amount);
    // The node may carry either kind of text component, or both; each one present gets the same
    // string, "+500" for "500".
    if (auto* uiText = go->GetComponent<engine::Text>()) uiText->set_text("+" + amount);
    if (auto* animator = go->GetComponent<engine::Animator>()) {
        // SettleFlutterTexts may have switched this animator off after its last run, so it is
        // enabled before playing.
        animator->set_enabled(true);
        static const std::string kState = "UINumber";
        // Start time 0 restarts the state even if it is still running for the previous visitor.
        animator->Play(kState, 0, 0.0f);
        std::vector<engine::Ref<engine::Animator>>& playing = Get()->playingFlutters_;
        // A text restarted before it settled is already listed; a second entry would only be
        // checked twice.
        if (std::find(playing.begin(), playing.end(), animator) == playing.end())
            playing.emplace_back(animator);
    }
}

void LittleSceneUI::SettleFlutterTexts() {
    // Returning true drops the entry from the list: the animator is destroyed, was disabled
    // elsewhere, or has just finished.
    std::erase_if(playingFlutters_, [](const engine::Ref<engine::Animator>& ref) {
        engine::Animator* animator = ref.get();
        if (animator == nullptr) return true;
        if (!animator->enabled()) return true;
        // At its end the last frame has been applied: later frames would only apply it again.
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        // normalizedTime counts in lengths of the state: at 0.6 the text is still moving, at 1.0
        // it has ended. A looping state has no end and stays listed.
        if (info.loop || info.normalizedTime < 1.0f) return false;
        animator->set_enabled(false);
        return true;
    });
}

std::string LittleSceneUI::DisplayText(const BigInteger& amount) {
    return DravoBigInt::ToDisplay(amount);
}
