/*
 * Carries an int, a float and a BigInteger side by side under an id chosen by the sender.
 */
#include "framework/messages/BroadcastNum.h"

#include <fmt/format.h>

void BroadcastNum::Init(int id, int currNum, float fCurrNum, const BigInteger& bigCurrNum) {
    messageID = id;
    this->currNum = currNum;
    this->fCurrNum = fCurrNum;
    // The three forms are stored as given; nothing here converts or compares them.
    this->bigCurrNum = bigCurrNum;
}

BroadcastNum* BroadcastNum::Send(int id, int currNum, float fCurrNum, const BigInteger& bigCurrNum) {
    return SendNew(id, currNum, fCurrNum, bigCurrNum);
}

std::string BroadcastNum::ToString() const {
    return fmt::format("BroadcastNum currNum={0}, fCurrNum={1}, bigCurrNum={2}", currNum, fCurrNum,
                       bigCurrNum.ToString());
}
