/*
 * Fills, queues and prints a pooled message that reports a value and its change both as plain ints
 * and as BigIntegers, with no conversion or check between the two forms.
 */
#include "framework/messages/BroadcastValueOfPlayerData.h"

#include <fmt/format.h>

void BroadcastValueOfPlayerData::Init(int id, int currVal, int deltaVal, const BigInteger& bigIntCurrVal,
                                      const BigInteger& bigIntDeltaVal) {
    // The class declares no constructor, so the id comes from this argument and has to be set on
    // each send.
    messageID = id;
    this->currVal = currVal;
    this->deltaVal = deltaVal;
    this->bigIntCurrVal = bigIntCurrVal;
    this->bigIntDeltaVal = bigIntDeltaVal;
}

BroadcastValueOfPlayerData* BroadcastValueOfPlayerData::Send(int id, int currVal, int deltaVal,
                                                             const BigInteger& bigIntCurrVal,
                                                             const BigInteger& bigIntDeltaVal) {
    return SendNew(id, currVal, deltaVal, bigIntCurrVal, bigIntDeltaVal);
}

std::string BroadcastValueOfPlayerData::ToString() const {
    return fmt::format(
        "BroadcastValueOfPlayerData currVal={0}, deltaVal={1}, bigIntCurrVal={2}, bigIntDeltaVal={3}",
        currVal, deltaVal, bigIntCurrVal.ToString(), bigIntDeltaVal.ToString());
}
