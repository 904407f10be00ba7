/*
 * Gathers the names of content used by the data tables into one set of lists, sorted by kind of
 * content and not by table. The table walks here run first, then the constants and items are
 * appended by AddConstantAndRewardTableReferences. Reading a table through getInstace fills it on
 * first use, so a fault such as a duplicate key surfaces as an exception from this call.
 */
#include "config/ContentReferences.h"

#include <utility>

#include "config/ConstantContentReferences.h"
#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/exitgateConfig.h"
#include "config/pathConfig.h"
#include "config/resourceConfig.h"
#include "config/ticketConfig.h"

namespace Config {

namespace {

// The source text leads back to the cell: key 7 of pathConfig gives "pathConfig[7].path".
void Add(std::vector<ContentReference>& list, const std::string& value, const std::string& table,
         const std::string& key, const std::string& column) {
    list.push_back({value, table + "[" + key + "]." + column});
}

// ---- Gates, paths, enclosures, animals and resources ---------------------------------------------

void AddZooTableReferences(ContentReferenceList& refs) {
    // One row can feed several lists, here a path name and two scene nodes. A name shared by
    // several rows is listed once for each, with its own source.
    for (const auto& [key, row] : ticketConfig::getInstace().AllData) {
        Add(refs.builtinPathNames, row->touristwalkinto, "ticketConfig", key, "touristwalkinto");
        Add(refs.sceneNodePaths, row->sceneobjectpath, "ticketConfig", key, "sceneobjectpath");
        Add(refs.sceneNodePaths, row->prohibitroute, "ticketConfig", key, "prohibitroute");
    }
    for (const auto& [key, row] : exitgateConfig::getInstace().AllData) {
        Add(refs.builtinPathNames, row->positiveexitgate, "exitgateConfig", key, "positiveexitgate");
        Add(refs.builtinPathNames, row->negativeexitgate, "exitgateConfig", key, "negativeexitgate");
        Add(refs.sceneNodePaths, row->sceneobjectpath, "exitgateConfig", key, "sceneobjectpath");
    }
    for (const auto& [key, row] : pathConfig::getInstace().AllData)
        Add(refs.builtinPathNames, row->path, "pathConfig", key, "path");
    for (const auto& [key, row] : buildupConfig::getInstace().AllData) {
        Add(refs.icons, row->icon, "buildupConfig", key, "icon");
        Add(refs.builtinPathNames, row->outpath, "buildupConfig", key, "outpath");
    }
    for (const auto& [key, row] : animalupConfig::getInstace().AllData) {
        Add(refs.icons, row->icon, "animalupConfig", key, "icon");
        Add(refs.builtinPathNames, row->walkingpath, "animalupConfig", key, "walkingpath");
    }
    for (const auto& [key, row] : resourceConfig::getInstace().AllData) {
        Add(refs.resourcePaths, row->templatepath, "resourceConfig", key, "templatepath");
        // A row may have no texture, and an empty path would be a reference that names nothing.
        // The template path is added without such a test.
        if (!row->texturepath.empty())
            Add(refs.resourcePaths, row->texturepath, "resourceConfig", key, "texturepath");
    }
}

// ---- Global constants, items, boosts, tutorial, monitor and mini-game levels -----------------------
// Listed by AddConstantAndRewardTableReferences (ConstantContentReferences.cpp).

}  // namespace

// The order of the two calls sets the order within shared lists such as icons: building and animal
// icons come before those of the constants.
ContentReferenceList ContentReferences() {
    ContentReferenceList refs;
    AddZooTableReferences(refs);
    AddConstantAndRewardTableReferences(refs);
    return refs;
}

}  // namespace Config
