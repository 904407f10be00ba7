#pragma once
#include "game/entities/PathManager.h"
#include "game/entities/RightAnglesControllNode.h"

// The paths of one ground parking space, each generated once on first need and then shared by
// every car and visitor of that space.
class GroundParingSpacePathUnit {
  public:
    GroundParingSpacePathUnit();

    PathListPtr inPath;
    RacListPtr inPathRac;
    PathListPtr entryObservePath;
    PathListPtr inPathReverse;
    RacListPtr inPathBackRac;
    PathListPtr outPath;
    RacListPtr outPathRac;
    PathListPtr visitorBackPath;
};
