#pragma once

// State ids of the advert ship's machine.
struct ShipState {
    enum Value : int {
        Goto = 0,
        Goback = 1,
    };
};
