/*
 * Registers UI pages by name, shows and closes them, and keeps a back stack of those that can be
 * returned to. The ShowPage overloads meet in one function, which reuses a registered page or adds
 * the new one. Closing the top of the stack goes through PopAndReveal, which brings the page below
 * back. allPages_ shares ownership of the pages, while the stack and activePages hold plain
 * pointers into it.
 */
#include "ui/PageMgr.h"

#include <algorithm>

#include "engine/core/SingletonRegistry.h"
#include "framework/Debugger.h"
#include "framework/SoundManager.h"
#include "ui/TapRouter.h"
#include "ui/UIBind.h"

void PageMgr::ShowPage(const std::string& name, std::shared_ptr<UIPage> page, std::any data) {
    ShowPage(name, std::move(page), UIPage::ShowCallback{}, std::move(data), false);
}

void PageMgr::ShowPageNamed(const std::string& name, std::any data) {
    // The catalog makes a page only when none is registered under the name, so an existing page
    // keeps its state.
    std::shared_ptr<UIPage> page = FindShared(name);
    if (!page)
        for (const UIPageCatalog::Entry& entry : UIPageCatalog::Pages())
            if (entry.pageName == name) {
                page = entry.make();
                break;
            }
    // Unknown names are reported by the show itself.
    ShowPage(name, std::move(page), UIPage::ShowCallback{}, std::move(data), false);
}

void PageMgr::ShowPage(const std::string& name, std::shared_ptr<UIPage> page, UIPage::ShowCallback callback,
                       std::any data) {
    // Passing a callback selects the asynchronous show, even if that callback is empty.
    ShowPage(name, std::move(page), std::move(callback), std::move(data), true);
}

void PageMgr::ShowPage(const std::string& name, std::shared_ptr<UIPage> page, UIPage::ShowCallback callback,
                       std::any data, bool isAsync) {
    if (!page || name.empty()) {
        Debugger::LogError("[UI] show page error with :" + name + " maybe null instance.");
        return;
    }
    if (std::shared_ptr<UIPage> registered = FindShared(name)) {
        // The registered page wins over the instance passed in, so a name never gets a second page
        // here.
        page = std::move(registered);
    } else {
        Track();
        allPages_.emplace_back(name, page);
    }
    if (page->isActive()) {
        // Shown already: new data redraws it; without data nothing happens.
        if (data.has_value()) {
            page->m_data = std::move(data);
            page->Refresh();
        }
        return;
    }
    // Replaced even when no data was given, so a reopened page does not see the data of its last
    // show.
    page->m_data = std::move(data);
    if (isAsync) {
        page->Show(std::move(callback));
    } else {
        page->Show();
    }
}

UIPage* PageMgr::FindPage(const std::string& name) {
    return FindShared(name).get();
}

std::shared_ptr<UIPage> PageMgr::FindShared(const std::string& name) {
    for (const auto& [pageName, page] : allPages_)
        if (pageName == name) return page;
    return nullptr;
}

std::vector<UIPage*> PageMgr::AllPages() {
    std::vector<UIPage*> out;
    out.reserve(allPages_.size());
    for (const auto& entry : allPages_)
        out.push_back(entry.second.get());
    return out;
}

void PageMgr::ClosePage(UIPage* page) {
    // Runs before the null check, so the router forgets its page even when there is nothing to
    // close.
    if (TapRouter* router = TapRouter::Current()) router->ForgetOpenPage();
    if (!page) return;
    if (!page->isActive()) {
        // A hidden page needs no Hide, but it must not stay on the stack to be revealed later.
        RemoveFromStack(page);
        return;
    }
    if (!m_currentPageNodes.empty() && m_currentPageNodes.back() == page) {
        PopAndReveal(page);
        return;
    }
    // A page below the top is taken out of the middle, and nothing is revealed because the top
    // stays the same.
    if (CheckIfNeedBack(page)) RemoveFromStack(page);
    page->Hide();
}

void PageMgr::ClosePage(const std::string& name) {
    if (UIPage* page = FindPage(name)) ClosePage(page);
}

void PageMgr::ClosePage() {
    // The last page on the stack stays: with A and B, B closes and A returns; with A alone nothing
    // happens.
    if (m_currentPageNodes.size() < 2) return;
    PopAndReveal(m_currentPageNodes.back());
}

// The page passed in must be the top of the stack, because pop_back removes whatever is there.
void PageMgr::PopAndReveal(UIPage* popped) {
    m_currentPageNodes.pop_back();
    if (m_currentPageNodes.empty()) {
        popped->Hide();
        return;
    }
    UIPage* top = m_currentPageNodes.back();
    // Looked up by the page's own name, so it has to be registered under that name.
    std::shared_ptr<UIPage> shared = FindShared(top->name);
    if (top->isAsyncUI) {
        if (top->isActive()) {
            // Showing an active page runs no callback, so waiting for one would leave the closed
            // page on screen for good.
            popped->Hide();
            return;
        }
        // The closed page stays visible until the asynchronous show calls back, so no gap appears
        // between the two.
        ShowPage(top->name, shared, UIPage::ShowCallback([popped] { popped->Hide(); }));
        return;
    }
    // Shown first and hidden second, for the same reason; if the page is already active, this call
    // changes nothing.
    ShowPage(top->name, shared);
    popped->Hide();
}

void PageMgr::RemoveFromStack(const UIPage* page) {
    auto it = std::find(m_currentPageNodes.begin(), m_currentPageNodes.end(), page);
    if (it != m_currentPageNodes.end()) m_currentPageNodes.erase(it);
}

// Moves a page to the top of the stack rather than taking it off: with A, B, C, passing A gives B,
// C, A. Removing it first prevents a duplicate entry.
void PageMgr::PopNode(UIPage* page) {
    if (!page) {
        Debugger::LogError("[UI] page popup is null.");
        return;
    }
    if (!CheckIfNeedBack(page)) return;
    RemoveFromStack(page);
    m_currentPageNodes.push_back(page);
}

std::vector<UIPage*>& PageMgr::GetActivePages() {
    // The same vector is refilled and returned on each call, so an earlier result changes with it.
    activePages.clear();
    // Over a copy: asking a page whether it is active must not be able to disturb the walk.
    for (UIPage* page : AllPages())
        if (page->isActive()) activePages.push_back(page);
    return activePages;
}

void PageMgr::PlayButtonSound() {
    if (btnSoundPath.empty()) return;
    if (SoundManager* sound = SoundManager::GetInstance()) sound->PlaySound(btnSoundPath);
}

// Only Normal pages whose mode is not DoNothing take part in the back stack.
bool PageMgr::CheckIfNeedBack(const UIPage* page) {
    return page->type == UIType::Normal && page->mode != UIMode::DoNothing;
}

void PageMgr::Track() {
    // Hands Clear to the registry when a page is added, so the static page list can be torn down
    // with the other singletons.
    engine::SingletonRegistry::Add(&allPages_, &Clear);
}

void PageMgr::Clear() {
    // The plain pointer lists are emptied before allPages_ lets go of the pages, so they hold no
    // dangling pointers while page destructors run.
    m_currentPageNodes.clear();
    activePages.clear();
    allPages_.clear();
    delegateSyncLoadUI = nullptr;
    delegateAsyncLoadUI = nullptr;
    btnSoundPath.clear();
    UIBind::isBind = false;
}
