#pragma once
// The small records the saved zoo part is made of.

// One enclosure of the loaded groups; a tickets level of 0 means not opened yet.
struct LittleZooModuleData {
    int littleZooID = 0;
    int littleZooTicketsLevel = 0;
    int littleZooVisitorSeatLevel = 0;
    int littleZooEnterVisitorSpawnLevel = 0;

    template <class V>
    void Fields(V& v) {
        v("littleZooID", littleZooID);
        v("littleZooTicketsLevel", littleZooTicketsLevel);
        v("littleZooVisitorSeatLevel", littleZooVisitorSeatLevel);
        v("littleZooEnterVisitorSpawnLevel", littleZooEnterVisitorSpawnLevel);
    }
};

// One open entry gate.
struct EntryGateData {
    int entryID = 0;
    int level = 0;

    template <class V>
    void Fields(V& v) {
        v("entryID", entryID);
        v("level", level);
    }
};

struct ParkingCenterData {
    int parkingProfitLevel = 1;
    int parkingSpaceLevel = 1;
    int parkingEnterCarSpawnLevel = 1;

    template <class V>
    void Fields(V& v) {
        v("parkingProfitLevel", parkingProfitLevel);
        v("parkingSpaceLevel", parkingSpaceLevel);
        v("parkingEnterCarSpawnLevel", parkingEnterCarSpawnLevel);
    }
};

// The mini-game's part of the record; it has nothing to keep yet and is saved as {}.
struct PlayerLittleGame {
    template <class V>
    void Fields(V&) {}
};

enum class AnimalState {
    NoneOwn = 0,
    StayOpen = 1,
    AlreadyOpen = 2,
};

// One animal of the animal table as the player has it.
struct LittleAnimal {
    AnimalState animalState = AnimalState::NoneOwn;
    int animalLevel = 0;
    // The entity placed in the zoo scene in the run that saved it.
    int animalEntityID = 0;

    LittleAnimal() = default;
    LittleAnimal(AnimalState state, int level) : animalState(state), animalLevel(level) {}

    template <class V>
    void Fields(V& v) {
        v("animalState", animalState);
        v("animalLevel", animalLevel);
        v("animalEntityID", animalEntityID);
    }
};
