#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// Asks the player-data module to open an enclosure.
class OpenNewLittleZoo : public PooledMessage<OpenNewLittleZoo> {
  public:
    int littleZooID = 0;

    OpenNewLittleZoo();
    void Init(int littleZooID);
    static OpenNewLittleZoo* Send(int littleZooID);
    std::string ToString() const override;
};
