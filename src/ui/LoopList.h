#pragma once
#include <vector>

#include "ui/ItemCell.h"

// The rows of a recycling list as a ring: `curIndex` is the place in `allItemList` of the row shown
// at the top, the others follow it round the ring. Moving a row from one end to the other only
// turns the ring.
class LoopList {
  public:
    int curIndex = 0;
    int maxCount = 0;
    std::vector<std::vector<ItemCell>> allItemList;

    // A new row below the others.
    void Add(std::vector<ItemCell> row);
    // Drops the bottom row; its cells are the caller's to destroy.
    std::vector<ItemCell> RemoveBottom();
    // The row `i` places from the top (0 is the top row).
    std::vector<ItemCell>& Row(int i);
    // The top row goes to the bottom; returns it.
    std::vector<ItemCell>& MoveUp();
    // The bottom row goes to the top; returns it.
    std::vector<ItemCell>& MoveDown();
};
