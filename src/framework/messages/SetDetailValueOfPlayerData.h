#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

// Asks the player-data module to change a saved value of one enclosure or gate. Sent under an id given at
// send time.
class SetDetailValueOfPlayerData : public PooledMessage<SetDetailValueOfPlayerData> {
  public:
    int detailVal = 0;
    int deltaVal = 0;
    int channelID = 0;

    void Init(int id, int detailVal, int deltaVal, int channelID);
    static SetDetailValueOfPlayerData* Send(int id, int detailVal, int deltaVal, int channelID);
    std::string ToString() const override;
};
