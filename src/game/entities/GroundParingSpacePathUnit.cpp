/*
 * Starts every list of a space empty but not null, so IsExist reports false for each until AddPath
 * puts a filled one in its place.
 */
#include "game/entities/GroundParingSpacePathUnit.h"

#include <memory>

GroundParingSpacePathUnit::GroundParingSpacePathUnit()
    : inPath(std::make_shared<PathList>()),
      inPathRac(std::make_shared<RacList>()),
      entryObservePath(std::make_shared<PathList>()),
      inPathReverse(std::make_shared<PathList>()),
      inPathBackRac(std::make_shared<RacList>()),
      outPath(std::make_shared<PathList>()),
      outPathRac(std::make_shared<RacList>()),
      visitorBackPath(std::make_shared<PathList>()) {}
