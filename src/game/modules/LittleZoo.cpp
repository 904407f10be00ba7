/*
 * Tracks which visitor holds which seat of one enclosure, as a vector of entity ids in which
 * Const::Invalid_Int marks a free place. A visitor is seated by finding a free index with
 * IsFreeVisitQueue and passing it to AddVisitorToVisitQueue.
 */
#include "game/modules/LittleZoo.h"

#include <algorithm>
#include <stdexcept>

#include "framework/Const.h"

LittleZoo::LittleZoo(int littleZooID, LittleZooBuildinPos* buildinPos, int visitCDValue, int seats)
    : littleZooID(littleZooID), buildinPos(buildinPos), visitCDValue(visitCDValue) {
    GrowSeats(seats);
}

void LittleZoo::GrowSeats(int seats) {
    // Queues only grow; a smaller or equal count changes nothing, so no seated visitor is cut off.
    if (seats <= maxLenthOfVisitQueue) return;
    // Existing entries keep their index: growing 17, -1 to four seats gives 17, -1, -1, -1.
    visitQueue.resize(static_cast<size_t>(seats), Const::Invalid_Int);
    waitQueue.resize(static_cast<size_t>(seats), Const::Invalid_Int);
    maxLenthOfVisitQueue = seats;
    maxLenthOfWaitQueue = seats;
}

bool LittleZoo::IsFreeVisitQueue(int& index) const {
    auto free = std::find(visitQueue.begin(), visitQueue.end(), Const::Invalid_Int);
    // `index` is left untouched when all seats are taken.
    if (free == visitQueue.end()) return false;
    index = static_cast<int>(free - visitQueue.begin());
    return true;
}

int LittleZoo::AddVisitorToVisitQueue(int entityID, int index) {
    // Throws for an index outside the queue as well as for an occupied seat.
    if (index < 0 || static_cast<size_t>(index) >= visitQueue.size() ||
        visitQueue[static_cast<size_t>(index)] != Const::Invalid_Int)
        throw std::runtime_error("观光位还有人");
    visitQueue[static_cast<size_t>(index)] = entityID;
    return index;
}

int LittleZoo::RemoveVisitorFromVisitQueue(int entityID) {
    // Free seats hold -1, which is no visitor's id.
    if (entityID < 0) return Const::Invalid_Int;
    auto seat = std::find(visitQueue.begin(), visitQueue.end(), entityID);
    if (seat == visitQueue.end()) return Const::Invalid_Int;
    *seat = Const::Invalid_Int;
    // The freed seat's index, which can be given out again at once.
    return static_cast<int>(seat - visitQueue.begin());
}

bool LittleZoo::IsFreeWaitQueue() const {
    return std::find(waitQueue.begin(), waitQueue.end(), Const::Invalid_Int) != waitQueue.end();
}

void LittleZoo::Realse() {
    visitQueue.clear();
    waitQueue.clear();
    // With the lengths back at 0, a later GrowSeats can fill the emptied queues again instead of
    // returning early.
    maxLenthOfVisitQueue = 0;
    maxLenthOfWaitQueue = 0;
}
