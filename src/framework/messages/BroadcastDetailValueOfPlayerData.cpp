/*
 * Reports a value with its current amount and its change under an id chosen by the sender.
 */
#include "framework/messages/BroadcastDetailValueOfPlayerData.h"

#include <fmt/format.h>

void BroadcastDetailValueOfPlayerData::Init(int id, int detailVal, int currVal, int deltaVal) {
    // There is no constructor to set the id, so it has to come in with each Init.
    messageID = id;
    this->detailVal = detailVal;
    this->currVal = currVal;
    this->deltaVal = deltaVal;
}

BroadcastDetailValueOfPlayerData* BroadcastDetailValueOfPlayerData::Send(int id, int detailVal, int currVal,
                                                                         int deltaVal) {
    return SendNew(id, detailVal, currVal, deltaVal);
}

std::string BroadcastDetailValueOfPlayerData::ToString() const {
    // The id is left out of the text, so messages sent under different ids can print alike.
    return fmt::format("BroadcastDetailValueOfPlayerData detailVal={0}, currVal={1}, deltaVal={2}", detailVal,
                       currVal, deltaVal);
}
