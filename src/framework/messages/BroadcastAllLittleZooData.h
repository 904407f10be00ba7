#pragma once
#include <map>
#include <string>

#include "framework/messages/PooledMessage.h"

class LittleZoo;

// Every opened enclosure; the map belongs to the enclosure module.
class BroadcastAllLittleZooData : public PooledMessage<BroadcastAllLittleZooData> {
  public:
    const std::map<int, LittleZoo*>* littleZooMap = nullptr;

    BroadcastAllLittleZooData();
    void Init(const std::map<int, LittleZoo*>* littleZooMap);
    static BroadcastAllLittleZooData* Send(const std::map<int, LittleZoo*>* littleZooMap);
    std::string ToString() const override;
};
