/*
 * Queues a pooled change request made of three ints, under the caller's id.
 */
#include "framework/messages/SetDetailValueOfPlayerData.h"

#include <fmt/format.h>

void SetDetailValueOfPlayerData::Init(int id, int detailVal, int deltaVal, int channelID) {
    messageID = id;
    this->detailVal = detailVal;
    this->deltaVal = deltaVal;
    this->channelID = channelID;
}

// All four arguments are ints, so only their order tells them apart: Send(id, 3, 1, 0) asks for a
// change of 1 on detail 3, channel 0.
SetDetailValueOfPlayerData* SetDetailValueOfPlayerData::Send(int id, int detailVal, int deltaVal,
                                                             int channelID) {
    return SendNew(id, detailVal, deltaVal, channelID);
}

std::string SetDetailValueOfPlayerData::ToString() const {
    return fmt::format("SetDetailValueOfPlayerData detailVal={0}, deltaVal={1}, channelID={2}", detailVal,
                       deltaVal, channelID);
}
