#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ui/UIViewBinding.h"

class UIPage;

// Every page class the program can show. `PageMgr::ShowPage<T>` lists T here when the program
// starts, so a page is listed as soon as any code linked into the program shows it. The layout test
// walks the list and checks each page's template against the bindings the page declares:
//
//   class UIMain : public UIPage {
//     public:
//       static constexpr const char* kPageName = "UIMain";
//       static std::vector<UIViewBinding> ViewBindings() {
//           return {UIViewBinding::Of<engine::Button>("Content/OkButton"),
//                   UIViewBinding::Of<engine::Text>("Content/Gold")};
//       }
//       ...
//   };
class UIPageCatalog {
  public:
    struct Entry {
        std::string pageName;
        // The page's C++ class, namespace included.
        std::string className;
        std::unique_ptr<UIPage> (*make)() = nullptr;
        // Null when the class declares no ViewBindings().
        std::vector<UIViewBinding> (*bindings)() = nullptr;
    };

    // The entry of a page class, whether listed or not.
    template <class T>
    static Entry EntryOf() {
        Entry e;
        e.pageName = T::kPageName;
        e.className = UIViewBinding::KindName(typeid(T));
        e.make = [] { return std::unique_ptr<UIPage>(std::make_unique<T>()); };
        if constexpr (requires {
                          { T::ViewBindings() } -> std::convertible_to<std::vector<UIViewBinding>>;
                      })
            e.bindings = [] { return std::vector<UIViewBinding>(T::ViewBindings()); };
        return e;
    }
    template <class T>
    static bool List() {
        Add(EntryOf<T>());
        return true;
    }
    // In the order the program listed them; one entry per class.
    static const std::vector<Entry>& Pages();

    // What is wrong with a page's view: its template missing, a bound child missing or without
    // its kind, the currency bar missing for a page that adds it. One line per fault; empty when
    // the view is as the page expects. Makes the page (its constructor runs) to read its settings.
    static std::vector<std::string> CheckLayout(const Entry& entry);

  private:
    static void Add(Entry entry);
    static std::vector<Entry>& Storage();
};

// Odr-used by PageMgr::ShowPage<T>, which lists T at start-up.
template <class T>
inline const bool kPageListed = UIPageCatalog::List<T>();
