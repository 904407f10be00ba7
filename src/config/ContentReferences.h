#pragma once
// Everything the compiled-in data names outside itself: templates and textures by resource path,
// built-in path names, images, sounds, scenes and scene nodes, each with the place that names it.
// The content tests walk these lists to check that the shipped content resolves every one.
#include <string>
#include <vector>

namespace Config {

struct ContentReference {
    std::string value;
    std::string source;  // table or record, key and column, e.g. "resourceConfig[2201].templatepath"
};

struct ContentReferenceList {
    std::vector<ContentReference> resourcePaths;     // templates and textures loaded by path
    std::vector<ContentReference> builtinPathNames;  // names in the built-in path store
    std::vector<ContentReference> icons;             // images shown by the pages
    std::vector<ContentReference> sounds;
    std::vector<ContentReference> sceneNames;
    std::vector<ContentReference> sceneNodePaths;  // node paths inside the zoo scene and its pieces
};

// Builds the lists afresh on each call, in table order; filling the tables is part of it.
ContentReferenceList ContentReferences();

}  // namespace Config
