#pragma once

// State ids of the shuttle's machine.
struct ShuttleState {
    enum Value : int {
        GotoDynamicPath = 0,
        GotoCalcPath = 1,
        GobackCalcPath = 2,
        GobackDynamicPath = 3,
    };
};
