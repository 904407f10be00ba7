#pragma once

// What an item of the item table turns into (its itemtype column).
enum class ItemType {
    Diamond = 1,
    Coin = 2,
    Buff = 3,
    Star = 4,
};
