/*
 * Lists the content named by the global constants and the item table, adding to the lists the
 * caller passes in. Each entry pairs a value with a text saying where it comes from, so a name
 * that fails to resolve can be traced to its field. The constants are sorted by hand into path
 * names, scenes, scene nodes, resources, icons and sounds, while item icons are gathered by
 * walking the table. Entries are appended without removing duplicates.
 */
#include "config/ConstantContentReferences.h"

#include <string>

#include "config/globalConfig.h"
#include "config/itemConfig.h"

namespace Config {

namespace {

// The field name is joined to the table name: ZooSceneName gives the source
// "globalConfig.ZooSceneName".
void AddConstant(std::vector<ContentReference>& list, const std::string& value, const char* field) {
    list.push_back({value, std::string("globalConfig.") + field});
}

// For key 5 and column icon of itemConfig the source reads "itemConfig[5].icon".
void AddRowValue(std::vector<ContentReference>& list, const std::string& value, const std::string& table,
                 const std::string& key, const std::string& column) {
    list.push_back({value, table + "[" + key + "]." + column});
}

}  // namespace

// Clip names, localisation keys and the mini-game's scenery names (which nothing loads) are not
// content files and are left out, as are the boosts' icons (all empty).
void AddConstantAndRewardTableReferences(ContentReferenceList& refs) {
    // The first call of getInstace fills the table, so the constants are ready to read here.
    const globalConfig& g = globalConfig::getInstace();
// One argument gives both the value read and its name as text, so the two cannot drift apart, and
// a renamed field stops the build until its line is changed. The macro uses the local names refs
// and g and is undefined after the last constant. A new constant that names content needs its own
// line, since nothing here finds fields by itself.
#define ZOO_REF(list, field) AddConstant(refs.list, g.field, #field)
    ZOO_REF(builtinPathNames, NaturalVisitorInto);
    ZOO_REF(builtinPathNames, NaturalVisitorOut_1);
    ZOO_REF(builtinPathNames, NaturalVisitorOut_2);
    ZOO_REF(builtinPathNames, AdvertVisitorInto_1);
    ZOO_REF(builtinPathNames, AdvertVisitorInto_2);
    ZOO_REF(builtinPathNames, AdvertVisitorOut);
    ZOO_REF(builtinPathNames, FirstPathOfZoo);
    // The store has no "path_shuttlegoto" or "path_shuttlegoback"; nothing follows them.
    ZOO_REF(builtinPathNames, ShuttleGotoPath);
    ZOO_REF(builtinPathNames, ShuttleGobackPath);
    ZOO_REF(builtinPathNames, ShuttleVisitorLeavePath);
    ZOO_REF(builtinPathNames, Path_ShuttleGotoDynamic);
    ZOO_REF(builtinPathNames, Path_ShuttleGotoStatuc);
    ZOO_REF(builtinPathNames, Path_ShuttleGobackStatic);
    ZOO_REF(builtinPathNames, Path_ShuttleGobackDynamic);
    ZOO_REF(builtinPathNames, AdvertVisitorLeavePath);
    ZOO_REF(builtinPathNames, EntryGoBackPath);
    ZOO_REF(builtinPathNames, EntryQueueObservePath);
    ZOO_REF(builtinPathNames, GroundParkingBaseInPath);
    ZOO_REF(builtinPathNames, GroundParkingBaseInLine);
    ZOO_REF(builtinPathNames, GroundParkingVisitorObserveBaseLine);
    ZOO_REF(builtinPathNames, GroundParkingBaseOutLine);
    ZOO_REF(builtinPathNames, GroundParkingBaseOutPath);
    ZOO_REF(builtinPathNames, GroundParkingVistorBasePath);
    ZOO_REF(builtinPathNames, AdvertShipOut_1);

    // The scene goes into a list of its own, apart from the nodes inside it.
    ZOO_REF(sceneNames, ZooSceneName);

    // ParkingButton and StationButton are object names, matched against the tapped object.
    ZOO_REF(sceneNodePaths, ParkingNumber0);
    ZOO_REF(sceneNodePaths, ParkingNumber1);
    ZOO_REF(sceneNodePaths, ParkingButton);
    ZOO_REF(sceneNodePaths, StationButton);
    ZOO_REF(sceneNodePaths, ExitgateNumber0);
    ZOO_REF(sceneNodePaths, ExitgateNumber1);
    ZOO_REF(sceneNodePaths, ParkingNumberCoinEffectNode);
    ZOO_REF(sceneNodePaths, GuideParking);
    ZOO_REF(sceneNodePaths, GuideBuild);
    ZOO_REF(sceneNodePaths, GuideExitgate);
    ZOO_REF(sceneNodePaths, BuildVisitEffect);
    ZOO_REF(sceneNodePaths, TicketsQueueEffect);
    ZOO_REF(sceneNodePaths, GuideTicket);

    // These are loaded by path, so they share a list with the templates and textures of the
    // resource table.
    ZOO_REF(resourcePaths, CoinEffectRes);
    ZOO_REF(resourcePaths, ExclamatoryEffectRes);
    ZOO_REF(resourcePaths, GuideSceneClickEffect);
    ZOO_REF(resourcePaths, GuideUiClickEffect);
    ZOO_REF(resourcePaths, VisitSeatCDObject);
    ZOO_REF(resourcePaths, SceneFlutterTextObject);
    ZOO_REF(resourcePaths, BuildUpEffect);
    ZOO_REF(resourcePaths, ScreenGoldEffect);
    ZOO_REF(resourcePaths, AttributeUpEffect);
    ZOO_REF(resourcePaths, TicketCdEffect);
    ZOO_REF(resourcePaths, ParkingUpEffect);

    ZOO_REF(icons, GuideHand);
    ZOO_REF(icons, AddTicketIcon);
    ZOO_REF(icons, LvUpTicketIcon);
    ZOO_REF(icons, CurrencyButtonGray);
    ZOO_REF(icons, AdvertAddTourist);
    ZOO_REF(icons, AdvertAddTicket);
    ZOO_REF(icons, AdvertAddVisit);

    ZOO_REF(sounds, UiButtonSoynd);
    ZOO_REF(sounds, ZooSceneBGM);
    ZOO_REF(sounds, AnimalOpenMusic);
    ZOO_REF(sounds, BuildOpenMusic);
    ZOO_REF(sounds, BuildUpButtonMusic);
    ZOO_REF(sounds, UIMoneyMusic);
    ZOO_REF(sounds, SceneMoneyMusic);
    ZOO_REF(sounds, SceneTicketSoldMusic);
    ZOO_REF(sounds, BuildShowMusic);
#undef ZOO_REF

    // Rows come in insertion order, and each adds one entry whatever its icon holds. The binding
    // is by reference because a row is held by a unique_ptr, which cannot be copied.
    for (const auto& [key, row] : itemConfig::getInstace().AllData)
        AddRowValue(refs.icons, row->icon, "itemConfig", key, "icon");
}

}  // namespace Config
