/*
 * Splits a script's widget path into page and child, finds the page's view and lets the test
 * driver act on it.
 */
#include "ui/UIScriptBridge.h"

#include "engine/ui/UITestDriver.h"
#include "ui/PageMgr.h"

bool UIScriptBridge::Act(const std::string& path, const std::string& verb) {
    // Release ignores the path, so it works even after the pressed page is gone.
    if (verb == "release") {
        engine::UITestDriver::Release();
        return true;
    }
    if (verb != "click" && verb != "press") return false;
    // "UIMainPage/a/b" gives page "UIMainPage" and child "a/b"; without a slash the child is
    // empty.
    const size_t slash = path.find('/');
    const std::string pageName = path.substr(0, slash);
    const std::string child = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    UIPage* page = PageMgr::FindPage(pageName);
    if (!page || !page->sceneObject) return false;
    const engine::GameObject* view = page->sceneObject.get();
    return verb == "click" ? engine::UITestDriver::Click(view, child)
                           : engine::UITestDriver::Press(view, child);
}
