#pragma once
#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "ui/UIPage.h"
#include "ui/UIPageCatalog.h"

// A page class: a UIPage with a default constructor and its registry name in `kPageName`.
template <class T>
concept PageClass = std::derived_from<T, UIPage> && std::default_initializable<T> && requires {
    { T::kPageName } -> std::convertible_to<std::string_view>;
};

// The registry of pages by name: shows, finds and closes them, and keeps a back stack of the pages
// that ask for one. Pages, once registered, live for the run.
class PageMgr {
  public:
    using SyncLoader = std::function<engine::GameObject*(const std::string& path)>;
    using AsyncLoader =
        std::function<void(const std::string& path, std::function<void(engine::GameObject*)> done)>;

    static inline SyncLoader delegateSyncLoadUI;
    // Nothing in the game installs one; without it an asynchronous show loads through the engine's
    // asynchronous resource load.
    static inline AsyncLoader delegateAsyncLoadUI;
    static inline std::string btnSoundPath;

    template <PageClass T>
    static void ShowPage(std::any data = {}) {
        ShowPage(std::string(T::kPageName), Registered<T>(), UIPage::ShowCallback{}, std::move(data), false);
    }
    template <PageClass T>
    static void ShowPage(UIPage::ShowCallback callback, std::any data = {}) {
        ShowPage(std::string(T::kPageName), Registered<T>(), std::move(callback), std::move(data), true);
    }
    static void ShowPage(const std::string& name, std::shared_ptr<UIPage> page, std::any data = {});
    // The page registered under `name`, else a new one of the listed page class of that name.
    static void ShowPageNamed(const std::string& name, std::any data = {});
    static void ShowPage(const std::string& name, std::shared_ptr<UIPage> page, UIPage::ShowCallback callback,
                         std::any data = {});

    // The first registered page that is a T; none before any show.
    template <class T>
    static T* GetPage() {
        for (const auto& [pageName, page] : allPages_)
            if (auto* t = dynamic_cast<T*>(page.get())) return t;
        return nullptr;
    }
    // The registered page of that name, or none.
    static UIPage* FindPage(const std::string& name);
    // The registered pages in the order they were registered, as a copy: showing or hiding pages
    // while walking it cannot disturb the walk.
    static std::vector<UIPage*> AllPages();

    static void ClosePage(UIPage* page);
    static void ClosePage(const std::string& name);
    template <PageClass T>
    static void ClosePage() {
        ClosePage(std::string(T::kPageName));
    }
    // Closes the top of the back stack when at least two pages are stacked.
    static void ClosePage();

    static void PopNode(UIPage* page);
    // The active registered pages, in registry order; the same list every call, refilled.
    static std::vector<UIPage*>& GetActivePages();
    static void PlayButtonSound();
    static bool CheckIfNeedBack(const UIPage* page);
    static const std::vector<UIPage*>& currentPageNodes() { return m_currentPageNodes; }

    // A fresh run: no pages, no stack, no loaders.
    static void Clear();
    // Registers Clear with the singleton registry, so the next run starts without these pages.
    static void Track();

  private:
    static void ShowPage(const std::string& name, std::shared_ptr<UIPage> page, UIPage::ShowCallback callback,
                         std::any data, bool isAsync);
    static std::shared_ptr<UIPage> FindShared(const std::string& name);
    template <PageClass T>
    static std::shared_ptr<UIPage> Registered() {
        // Lists T in the page catalogue for the layout test.
        static_cast<void>(&kPageListed<T>);
        std::shared_ptr<UIPage> page = FindShared(std::string(T::kPageName));
        return page ? page : std::make_shared<T>();
    }
    // Pops the top page, shows the new top again and hides the popped one.
    static void PopAndReveal(UIPage* popped);
    static void RemoveFromStack(const UIPage* page);

    static inline std::vector<std::pair<std::string, std::shared_ptr<UIPage>>> allPages_;
    static inline std::vector<UIPage*> m_currentPageNodes;
    static inline std::vector<UIPage*> activePages;
};
