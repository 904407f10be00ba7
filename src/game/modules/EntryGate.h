#pragma once
#include <string>
#include <vector>

// One open ticket gate and its queue. Places are slots: -1 free, GameConst::Place_Holder_ID
// reserved by a visitor still walking to the gate, otherwise the entity id standing there. A
// visitor keeps its slot until it leaves; nothing is shifted.
class EntryGate {
  public:
    int entryID = 0;
    std::vector<int> visitorQueue;
    // Check-in time of the gate's level, in milliseconds.
    int checkInCDVal = 0;
    // The built-in path a visitor walks to this gate.
    std::string pathName;
    int maxNumOfQueue = 0;
    // Visitors standing in the queue; reservations are not counted.
    int numOfQueue = 0;
    // Check-in speed level.
    int level = 0;

    EntryGate(int entryID, int level, int checkInCDVal, std::string pathName, int maxNumOfQueue);

    // No free place left (reserved places are not free).
    bool IsQueueFull() const;
    // The first free place becomes reserved; the visitor's id is not stored.
    void AddVisitorPlaceHolder(int entityID);
    // The first reserved place takes the visitor. Returns its position in the queue (the visitors
    // standing before it), or -1 when no place was reserved.
    int AddVisitorToQueue(int entityID);
    // Frees the visitor's place; false when it is not in the queue.
    bool RemoveVisitorFromQueue(int entityID);
    void Release();
};
