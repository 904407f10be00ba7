#pragma once
#include <string>

#include "framework/BigInteger.h"
#include "framework/messages/PooledMessage.h"

// A saved value changed: its value now and the change. Sent under an id given at send time.
class BroadcastValueOfPlayerData : public PooledMessage<BroadcastValueOfPlayerData> {
  public:
    int currVal = 0;
    int deltaVal = 0;
    BigInteger bigIntCurrVal;
    BigInteger bigIntDeltaVal;

    void Init(int id, int currVal, int deltaVal, const BigInteger& bigIntCurrVal,
              const BigInteger& bigIntDeltaVal);
    static BroadcastValueOfPlayerData* Send(int id, int currVal, int deltaVal,
                                            const BigInteger& bigIntCurrVal,
                                            const BigInteger& bigIntDeltaVal);
    std::string ToString() const override;
};
