/*
 * Finds the tutorial page by name; a page without the interface gives null.
 */
#include "ui/UIGuideHooks.h"

#include "ui/PageMgr.h"

UIGuideHooks* UIGuideHooks::Find() {
    return dynamic_cast<UIGuideHooks*>(PageMgr::FindPage(kPageName));
}
