#pragma once

// State ids of a visitor's machine. Wrapped in a struct so the members read as
// VisitorState::GotoZooEntry and convert to the machine's int ids. Only 1, 2, 3, 4, 5, 8, 10, 11,
// 15, 16 and 17 have states.
struct VisitorState {
    enum Value : int {
        GotoZooEntry = 1,
        EntryQueue = 2,
        StayFirstPosInEntryQueue = 3,
        ChoseLittleZoo = 4,
        EnterLittleZooApply = 5,
        CrossGroupPath = 6,
        StayWaitSeat = 7,
        StayVisitSeat = 8,
        LeaveZoo = 9,
        LeaveZooEntryQueueFull = 10,
        LeaveNonLittleZoo = 11,
        EnterZoo = 12,
        GotoStartOfExitGateEntryPath = 13,
        GotoExitGateEntryQueue = 14,
        LeaveFromZooEntry = 15,
        GotoParking = 16,
        GotoGroundParking = 17,
    };
};
