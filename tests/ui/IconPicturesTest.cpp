// The icons players tell apart by their picture: the top bar's income, gold and stars, the star on
// the training button, and the icon of each ad offer.
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpritePicture.h"
#include "ui/UIAdvertTouristPage.h"
#include "ui/UIMainPage.h"

using namespace pagetest;

namespace {

class IconPicturesTest : public GamePageTest {
  protected:
    // The picture an image of the page's view shows; null when it shows none (a flat colour).
    static const engine::SpritePicture* PictureAt(const UIPage* page, const std::string& path) {
        engine::Transform* t = page->sceneTransform ? page->sceneTransform->Find(path) : nullptr;
        auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
        const engine::Sprite* sprite = image ? image->overrideSprite() : nullptr;
        return sprite ? engine::SpritePictures::Find(sprite->path()) : nullptr;
    }
};

TEST_F(IconPicturesTest, TheTopBarAndTheTrainingButtonShowDistinctPictures) {
    UIMainPage* page = Show<UIMainPage>();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* path;
        const char* picture;
    } icons[] = {
        {"MoneyGroup/Money_1/Icon", "builtin/income"},
        {"MoneyGroup/Money_2/GoldIcon", "builtin/coin"},
        {"MoneyGroup/Money_3/Icon", "builtin/star"},
        {"SetMainShow/LowerButtonGroup/StrengthenButton/StarIcon", "builtin/star"},
    };
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.path);
        const engine::SpritePicture* shown = PictureAt(page, icon.path);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, engine::SpritePictures::Find(icon.picture));
    }
    std::set<const engine::SpritePicture*> topBar = {
        PictureAt(page, icons[0].path), PictureAt(page, icons[1].path), PictureAt(page, icons[2].path)};
    EXPECT_EQ(topBar.size(), 3u) << "income, gold and stars each have their own picture";
}

TEST_F(IconPicturesTest, EachAdOfferShowsItsOwnPicture) {
    std::set<const engine::SpritePicture*> seen;
    for (const std::string offer : {"TouristButton", "VisitButton", "TicketButton", "FreeItemButton"}) {
        SCOPED_TRACE(offer);
        PageMgr::ShowPage<UIAdvertTouristPage>(offer);
        Frames(1);
        auto* page = PageMgr::GetPage<UIAdvertTouristPage>();
        ASSERT_NE(page, nullptr);
        const engine::SpritePicture* shown = PictureAt(page, UIAdvertTouristPage::kTouristIcon);
        ASSERT_NE(shown, nullptr) << "the offer's icon is a picture";
        EXPECT_TRUE(seen.insert(shown).second) << "another offer shows the same picture";
        PageMgr::ClosePage(page);
        Frames(30);
    }
    // Asking again for a path that names no picture changes nothing.
    EXPECT_FALSE(engine::SpritePictures::Alias("UIAtlas/UIAdvert/TouristIcon", "builtin/no-such-picture"));
    EXPECT_EQ(engine::SpritePictures::Find("uiatlas/uiadvert/touristicon"),
              engine::SpritePictures::Find("builtin/person"));
}

}  // namespace
