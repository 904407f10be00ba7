#pragma once
#include <string>

#include "framework/BigInteger.h"
#include "framework/messages/PooledMessage.h"

// Asks the player-data module to change a saved value. Sent under an id given at send time.
class SetValueOfPlayerData : public PooledMessage<SetValueOfPlayerData> {
  public:
    int deltaVal = 0;
    BigInteger bigIntDeltaVal;
    int channelID = 0;

    void Init(int id, int deltaVal, const BigInteger& bigIntDeltaVal, int channelID);
    static SetValueOfPlayerData* Send(int id, int deltaVal, const BigInteger& bigIntDeltaVal, int channelID);
    std::string ToString() const override;
};
