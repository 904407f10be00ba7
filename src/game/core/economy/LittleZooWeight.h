#pragma once
#include <cstddef>
#include <vector>

// A group's enclosure ids with one weight each, as parallel lists in the group row's order.
class LittleZooWeight {
  public:
    std::vector<int> littleZooIDs;
    std::vector<int> weights;

    void Add(int littleZooID, int weight) {
        littleZooIDs.push_back(littleZooID);
        weights.push_back(weight);
    }
    int GetLittleZooID(int idx) const { return littleZooIDs.at(static_cast<std::size_t>(idx)); }
};
