/*
 * Keeps list rows in a ring, where scrolling only moves curIndex while adding or removing a row
 * rebuilds the storage in top-to-bottom order. References returned by Row, MoveUp or MoveDown must
 * not be kept across such a rebuild.
 */
#include "ui/LoopList.h"

#include <utility>

void LoopList::Add(std::vector<ItemCell> row) {
    // Straighten the ring first, so the new row lands at the bottom.
    std::vector<std::vector<ItemCell>> ordered;
    ordered.reserve(allItemList.size() + 1);
    for (int i = 0; i < maxCount; ++i)
        ordered.push_back(std::move(Row(i)));
    ordered.push_back(std::move(row));
    allItemList = std::move(ordered);
    curIndex = 0;
    maxCount = static_cast<int>(allItemList.size());
}

std::vector<ItemCell> LoopList::RemoveBottom() {
    if (maxCount == 0) return {};
    std::vector<std::vector<ItemCell>> ordered;
    ordered.reserve(allItemList.size());
    for (int i = 0; i < maxCount; ++i)
        ordered.push_back(std::move(Row(i)));
    std::vector<ItemCell> bottom = std::move(ordered.back());
    ordered.pop_back();
    allItemList = std::move(ordered);
    curIndex = 0;
    maxCount = static_cast<int>(allItemList.size());
    return bottom;
}

// Needs at least one row, as maxCount is the divisor. With 3 rows and curIndex 2, Row(2) is slot
// (2 + 2) % 3 = 1.
std::vector<ItemCell>& LoopList::Row(int i) {
    return allItemList[static_cast<size_t>((curIndex + i) % maxCount)];
}

std::vector<ItemCell>& LoopList::MoveUp() {
    // Taken before the turn, since Row(0) is a different row afterwards.
    std::vector<ItemCell>& top = Row(0);
    curIndex = (curIndex + 1) % maxCount;
    return top;
}

std::vector<ItemCell>& LoopList::MoveDown() {
    // Adding maxCount keeps the value from going negative: with 3 rows, 0 becomes 2.
    curIndex = (curIndex + maxCount - 1) % maxCount;
    return Row(0);
}
