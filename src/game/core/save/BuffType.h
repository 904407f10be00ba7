#pragma once

// What a boost changes.
enum class BuffType {
    RatioCoinInComeAdd = 1,  // adds buffVal to the income ratio
    SetVisitCDVal = 2,       // visit time
    SetExitEntryCDVal = 3,   // exit check-in time
    SetEntryGateCDVal = 4,   // entry-gate check-in time
    RatioCoinInComeMul = 5,  // multiplies the income ratio
};
