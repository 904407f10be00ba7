#pragma once
#include <string>

#include "framework/BigInteger.h"
#include "framework/messages/PooledMessage.h"

// A number in three forms. Sent under an id given at send time.
class BroadcastNum : public PooledMessage<BroadcastNum> {
  public:
    int currNum = 0;
    float fCurrNum = 0.0f;
    BigInteger bigCurrNum;

    void Init(int id, int currNum, float fCurrNum, const BigInteger& bigCurrNum);
    static BroadcastNum* Send(int id, int currNum, float fCurrNum, const BigInteger& bigCurrNum);
    std::string ToString() const override;
};
