/*
 * Checks the content references gathered from the global constants and the item table: that chosen
 * values appear in the right list under the right source name, and that the lists have their
 * expected sizes. Both tests collect a fresh set of lists, then look through them by value and
 * source. A changed constant or item shows up here as a missing pair or a different count.
 */
#include "config/ConstantContentReferences.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Config::ContentReference;
using Config::ContentReferenceList;

// The function under test appends to a list set it is given, so starting from an empty one makes
// the sizes below exact.
ContentReferenceList Collect() {
    ContentReferenceList refs;
    Config::AddConstantAndRewardTableReferences(refs);
    return refs;
}

// Value and source must match in the same entry; finding the two in different entries does not
// count.
bool Has(const std::vector<ContentReference>& list, const std::string& value, const std::string& source) {
    for (const ContentReference& r : list) {
        if (r.value == value && r.source == source) return true;
    }
    return false;
}

struct RefCase {
    // A pointer to member picks one of the lists, so a single table of cases can cover all of
    // them. It is applied later as refs.*c.list, where c.list is evaluated first.
    const std::vector<ContentReference> ContentReferenceList::*list;
    const char* value;
    const char* source;
};

TEST(ConstantContentReferencesTest, NamesWhatTheConstantsAndItemsPointAt) {
    const ContentReferenceList refs = Collect();
    const std::vector<RefCase> cases = {
        {&ContentReferenceList::builtinPathNames, "path_touristcar_into", "globalConfig.NaturalVisitorInto"},
        {&ContentReferenceList::builtinPathNames, "path_1000_out", "globalConfig.EntryGoBackPath"},
        {&ContentReferenceList::builtinPathNames, "path_touristwalk_ground",
         "globalConfig.GroundParkingVistorBasePath"},
        {&ContentReferenceList::builtinPathNames, "path_ship_out", "globalConfig.AdvertShipOut_1"},
        {&ContentReferenceList::sceneNames, "dwy_9", "globalConfig.ZooSceneName"},
        {&ContentReferenceList::sceneNodePaths, "damen/damen_02/effect_node", "globalConfig.GuideTicket"},
        {&ContentReferenceList::sceneNodePaths, "SceneUIMountPoint/MountPointGameObject/TicketMountPoint",
         "globalConfig.TicketsQueueEffect"},
        {&ContentReferenceList::resourcePaths, "prefabs/Effect/Fx_gold", "globalConfig.CoinEffectRes"},
        {&ContentReferenceList::resourcePaths, "prefabs/VisitSeatGB", "globalConfig.VisitSeatCDObject"},
        {&ContentReferenceList::icons, "UIAtlas/UIAdvert/TourIcon", "globalConfig.AdvertAddVisit"},
        {&ContentReferenceList::icons, "UIAtlas/UIItemIcon/Star", "itemConfig[507].icon"},
        {&ContentReferenceList::icons, "UIAtlas/Main/Gold", "itemConfig[3100].icon"},
        {&ContentReferenceList::sounds, "music/button", "globalConfig.UiButtonSoynd"},
        {&ContentReferenceList::sounds, "music/PrintInvoceSound", "globalConfig.SceneTicketSoldMusic"},
    };
    for (const RefCase& c : cases)
        EXPECT_TRUE(Has(refs.*c.list, c.value, c.source)) << c.source;
}

TEST(ConstantContentReferencesTest, ListSizesAndNoEmptyEntries) {
    const ContentReferenceList refs = Collect();
    // The sizes are exact, so adding or removing a constant or an item with an icon means changing
    // the matching number here.
    EXPECT_EQ(refs.builtinPathNames.size(), 24u);
    EXPECT_EQ(refs.sceneNames.size(), 1u);
    EXPECT_EQ(refs.sceneNodePaths.size(), 13u);
    EXPECT_EQ(refs.resourcePaths.size(), 11u);
    EXPECT_EQ(refs.icons.size(), 7u + 112u);
    EXPECT_EQ(refs.sounds.size(), 9u);
    // One set serves all six lists, so a source may not appear twice even when the two entries
    // stand in different lists.
    std::set<std::string> sources;
    for (const auto* list : {&refs.builtinPathNames, &refs.sceneNames, &refs.sceneNodePaths,
                             &refs.resourcePaths, &refs.icons, &refs.sounds}) {
        for (const ContentReference& r : *list) {
            EXPECT_FALSE(r.value.empty()) << r.source;
            // Inserting into the set reports false for a source it already holds, which is what
            // reveals the repeat.
            EXPECT_TRUE(sources.insert(r.source).second) << "named twice: " << r.source;
        }
    }
}

}  // namespace
