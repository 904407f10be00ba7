/*
 * Shows the start-up progress and keeps the zoo loader running. Binding the view finds the widgets
 * and starts the loader, Tick then passes the frame time on to it, and AddProgress moves the bar
 * by way of the registered page.
 */
#include "ui/UILoading.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "game/core/boot/LoadingMgr.h"
#include "game/core/boot/ZooGameLoader.h"
#include "ui/PageMgr.h"

UILoading::UILoading()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::Update) {
    uiPath = "UIPrefab/UILoading";
}

void UILoading::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    RegistCompent();
    // Comes after RegistCompent, so progress added from here on finds its slider and text bound.
    LoadScene();
    GetTransTemplateAllTextShow(sceneTransform.get(), true, std::string());
}

void UILoading::RegistCompent() {
    m_Slider = engine::Ref<engine::Slider>(UIPage::RegistCompent<engine::Slider>(kSlider));
    m_AlertText = engine::Ref<engine::Text>(UIPage::RegistCompent<engine::Text>(kAlertText));
    m_ValueText = engine::Ref<engine::Text>(UIPage::RegistCompent<engine::Text>(kValueText));
    m_TitleImage = engine::Ref<engine::Image>(UIPage::RegistCompent<engine::Image>(kTitle));
    m_VersionText = engine::Ref<engine::Text>(UIPage::RegistCompent<engine::Text>(kVersionText));
    if (m_Slider) m_Slider->set_value(0.0f);
    if (m_ValueText) m_ValueText->set_text("0%");
    if (m_VersionText) m_VersionText->set_text(fmt::format("ver. {0}", engine::Application::version()));
}

void UILoading::LoadScene() {
    const LoadingMgr* entry = LoadingMgr::Inst();
    // Without a LoadingMgr the page loads as for the game.
    const RunTimeLoaderType type = entry != nullptr ? entry->runTimeLoaderType : RunTimeLoaderType::Game;
    switch (type) {
        case RunTimeLoaderType::Game:
            ZooGameLoader::GetInstance()->Load();
            return;
        case RunTimeLoaderType::Editor:
            // The editor type passes a callback that closes this page; the game type passes none.
            ZooGameLoader::GetInstance()->Load([this] { EditorLoadSceneCallBack(); });
            return;
    }
    // Reached only by a value outside the two cases, since both of them return.
    throw std::runtime_error(fmt::format("runTimeLoaderType 类型错误{0}", static_cast<int>(type)));
}

void UILoading::EditorLoadSceneCallBack() {
    PageMgr::ClosePage(this);
}

void UILoading::SliderValueLoading(float delta) {
    // Capped at the top, so steps that add up to more than a full bar stop at 1: 0.95 plus 0.1
    // gives 1, not 1.05.
    sliderValue = std::min(sliderValue + delta, 1.0f);
    if (m_Slider) m_Slider->set_value(sliderValue);
    // The cast cuts off the fraction: 0.456 reads 45%, and 100% appears only when the bar is full.
    if (m_ValueText) m_ValueText->set_text(fmt::format("{0}%", static_cast<int>(sliderValue * 100.0f)));
}

void UILoading::Refresh() {
    UIPage::Refresh();
    if (m_TitleImage) m_TitleImage->SetNativeSize();
}

void UILoading::Tick(int deltaTimeMS) {
    if (isActive()) ZooGameLoader::GetInstance()->Tick(deltaTimeMS);
}

void UILoading::AddProgress(float delta) {
    if (auto* page = PageMgr::GetPage<UILoading>()) page->SliderValueLoading(delta);
}
