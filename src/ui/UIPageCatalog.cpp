/*
 * Keeps the one list of page classes and checks a page's template against what the page binds. Add
 * fills the list that Pages hands out, both through Storage. CheckLayout works on the entry it is
 * given, not on the list: it makes the page, reads its template path and top mode, then looks up
 * each binding under the template's transform.
 */
#include "ui/UIPageCatalog.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "ui/UIPage.h"

std::vector<UIPageCatalog::Entry>& UIPageCatalog::Storage() {
    // Filled during static initialisation, so it cannot be a namespace-scope object.
    static std::vector<Entry> pages;
    return pages;
}

const std::vector<UIPageCatalog::Entry>& UIPageCatalog::Pages() {
    return Storage();
}

void UIPageCatalog::Add(Entry entry) {
    // Compares the class, not the page name, so two classes that share a page name are both
    // listed; the first entry of a class is kept.
    for (const Entry& e : Storage())
        if (e.className == entry.className) return;
    Storage().push_back(std::move(entry));
}

std::vector<std::string> UIPageCatalog::CheckLayout(const Entry& entry) {
    std::vector<std::string> faults;
    const std::unique_ptr<UIPage> page = entry.make();
    const std::vector<UIViewBinding> bindings =
        entry.bindings ? entry.bindings() : std::vector<UIViewBinding>{};
    const std::string who = entry.pageName + " (" + entry.className + ")";
    if (page->uiPath.empty()) {
        if (!bindings.empty()) faults.push_back(who + ": binds children but names no template");
        return faults;
    }
    engine::GameObject* view = engine::Resources::LoadTemplate(page->uiPath);
    if (!view) {
        faults.push_back(who + ": template \"" + page->uiPath + "\" not found");
        return faults;
    }
    // The template BindView copies into the view of such a page.
    if (page->topmode == UITopMode::AddTop && !engine::Resources::LoadTemplate("UIPrefab/UICurrency"))
        faults.push_back(who + ": adds the currency bar, but \"UIPrefab/UICurrency\" is not found");
    // A binding with an empty test only asks that the child exist, and a test runs only on a child
    // that was found.
    for (const UIViewBinding& b : bindings) {
        engine::Transform* child = view->transform()->Find(b.path);
        if (!child) {
            faults.push_back(who + ": \"" + page->uiPath + "\" has no child \"" + b.path + "\"");
        } else if (b.has && !b.has(*child->gameObject())) {
            faults.push_back(who + ": child \"" + b.path + "\" of \"" + page->uiPath + "\" has no " + b.kind);
        }
    }
    return faults;
}
