#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// An animal bought for an enclosure. Sent under an id given at send time.
class GetAddNewAnimalData : public PooledMessage<GetAddNewAnimalData> {
  public:
    int animalID = 0;
    int littleZooID = 0;

    GetAddNewAnimalData();
    void Init(int id, int animalID, int littleZooID);
    static GetAddNewAnimalData* Send(int id, int animalID, int littleZooID);
    std::string ToString() const override;
};
