/*
 * Opens UIZooPage with the caller's data moved into it, then records that page's name in the tap
 * router if one exists.
 */
#include "ui/UIBuildingPages.h"

#include <memory>
#include <utility>

#include "ui/PageMgr.h"
#include "ui/UIInteractive.h"
#include "ui/UIZooPage.h"

namespace BuildingPages {

void ShowZooPage(std::any data) {
    PageMgr::ShowPage<UIZooPage>(std::move(data));
    if (UIInteractive* router = UIInteractive::GetInstance()) router->iPage = UIZooPage::kPageName;
}

}  // namespace BuildingPages
