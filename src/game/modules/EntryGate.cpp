/*
 * Holds a gate's queue as a fixed row of slots that go from free to reserved to occupied and back
 * to free. AddVisitorPlaceHolder must come before AddVisitorToQueue, which takes only reserved
 * slots.
 */
#include "game/modules/EntryGate.h"

#include <algorithm>
#include <utility>

#include "framework/Const.h"
#include "game/core/data/GameConst.h"

// A negative queue limit gives no slots, and a gate without slots counts as full.
EntryGate::EntryGate(int entryID, int level, int checkInCDVal, std::string pathName, int maxNumOfQueue)
    : entryID(entryID),
      visitorQueue(static_cast<size_t>(std::max(maxNumOfQueue, 0)), Const::Invalid_Int),
      checkInCDVal(checkInCDVal),
      pathName(std::move(pathName)),
      maxNumOfQueue(maxNumOfQueue),
      level(level) {}

bool EntryGate::IsQueueFull() const {
    return std::find(visitorQueue.begin(), visitorQueue.end(), Const::Invalid_Int) == visitorQueue.end();
}

// With no free slot this does nothing, so callers test IsQueueFull first.
void EntryGate::AddVisitorPlaceHolder(int) {
    auto free = std::find(visitorQueue.begin(), visitorQueue.end(), Const::Invalid_Int);
    if (free != visitorQueue.end()) *free = GameConst::Place_Holder_ID;
}

// Reservations carry no id, so arriving visitors take them in slot order. The result is the count
// before the visitor joins: with two standing it is 2, whichever slot was taken.
int EntryGate::AddVisitorToQueue(int entityID) {
    auto reserved = std::find(visitorQueue.begin(), visitorQueue.end(), GameConst::Place_Holder_ID);
    if (reserved == visitorQueue.end()) return Const::Invalid_Int;
    *reserved = entityID;
    return numOfQueue++;
}

bool EntryGate::RemoveVisitorFromQueue(int entityID) {
    // Free and reserved places hold negative ids; no visitor has one.
    if (entityID < 0) return false;
    auto place = std::find(visitorQueue.begin(), visitorQueue.end(), entityID);
    if (place == visitorQueue.end()) return false;
    *place = Const::Invalid_Int;
    // Only a found visitor lowers the count, so a repeated removal leaves it right.
    --numOfQueue;
    return true;
}

void EntryGate::Release() {
    visitorQueue.clear();
}
