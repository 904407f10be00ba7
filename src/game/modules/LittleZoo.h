#pragma once
#include <vector>

class LittleZooBuildinPos;

// One opened enclosure: its visit time and its visit seats. Seats are slots holding -1 (free) or
// the entity id of the visitor seated there; nothing is shifted.
class LittleZoo {
  public:
    int littleZooID = 0;
    // The enclosure's built-in positions, kept by their store.
    LittleZooBuildinPos* buildinPos = nullptr;
    // Milliseconds a visitor sits.
    int visitCDValue = 0;
    int maxLenthOfVisitQueue = 0;
    std::vector<int> visitQueue;
    // Grown with the seats; nothing fills it.
    int maxLenthOfWaitQueue = 0;
    std::vector<int> waitQueue;

    LittleZoo(int littleZooID, LittleZooBuildinPos* buildinPos, int visitCDValue, int seats);

    // The first free seat; false when every seat is taken.
    bool IsFreeVisitQueue(int& index) const;
    // Seats the visitor; the seat must be free (else throws "观光位还有人"). Returns the seat.
    int AddVisitorToVisitQueue(int entityID, int index);
    // Frees the visitor's seat and returns it; -1 when the visitor has none.
    int RemoveVisitorFromVisitQueue(int entityID);
    bool IsFreeWaitQueue() const;
    // More seats, appended free; seats never shrink.
    void GrowSeats(int seats);
    void Realse();
};
