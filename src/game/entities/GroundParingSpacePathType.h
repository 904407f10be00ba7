#pragma once

// The lists a ground parking space keeps: point lists 0, 2, 3, 5, 7; corner-node lists 1, 4, 6.
enum class GroundParingSpacePathType : int {
    InPath = 0,
    InPathRac = 1,
    EntryObservePath = 2,
    InPathReverse = 3,
    InPathBackRac = 4,
    OutPath = 5,
    OutPathRac = 6,
    VisitorBackPath = 7,
};
