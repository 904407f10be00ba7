#pragma once

// Values the game's modules and entities share.
struct GameConst {
    // What an entry-gate queue holds for a place reserved by a visitor still walking there.
    static constexpr int Place_Holder_ID = -2;
};
