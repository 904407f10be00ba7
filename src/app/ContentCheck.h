#pragma once
#include <string>
#include <vector>

// One thing wrong with the content: the file (full path) and what is wrong with it.
struct ContentFault {
    std::string file;
    std::string fault;
};

// Looks at every content file the game will read before the first scene is loaded: the scenes, every
// template the tables, constants, pages, scenes and templates name, the sounds, the string tables
// and the data assets. Each must exist and parse, and the node trees of scenes and templates must be
// of the shape the loader reads (with known component types). A broken file found here stops the
// game at once instead of a blank screen or a crash later on.
//
// Runs against Application::contentPath() with the resource scan done and the component types and
// engine loaders registered.
class ContentCheck {
  public:
    static std::vector<ContentFault> Run(const std::string& firstScene);
};
