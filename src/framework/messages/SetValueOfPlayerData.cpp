/*
 * Queues a pooled change request that carries the change both as an int and as a BigInteger, under
 * the caller's id.
 */
#include "framework/messages/SetValueOfPlayerData.h"

#include <fmt/format.h>

void SetValueOfPlayerData::Init(int id, int deltaVal, const BigInteger& bigIntDeltaVal, int channelID) {
    messageID = id;
    this->deltaVal = deltaVal;
    // Stored next to the int as a separate value; neither is worked out from the other, so the
    // sender fills both.
    this->bigIntDeltaVal = bigIntDeltaVal;
    this->channelID = channelID;
}

SetValueOfPlayerData* SetValueOfPlayerData::Send(int id, int deltaVal, const BigInteger& bigIntDeltaVal,
                                                 int channelID) {
    return SendNew(id, deltaVal, bigIntDeltaVal, channelID);
}

std::string SetValueOfPlayerData::ToString() const {
    return fmt::format("SetValueOfPlayerData deltaVal={0}, bigIntDeltaVal={1}, channelID={2}", deltaVal,
                       bigIntDeltaVal.ToString(), channelID);
}
