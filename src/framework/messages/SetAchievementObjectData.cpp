/*
 * Queues a pooled purchase request whose cost travels both as a BigInteger and as an int; the
 * fields are stored as given, without checking one against another.
 */
#include "framework/messages/SetAchievementObjectData.h"

#include <fmt/format.h>

// costVal comes before littleZooID here, while ToString prints littleZooID first. Both are ints,
// so a swap compiles silently: ending a call with 500, 3 means a cost of 500 for enclosure 3.
void SetAchievementObjectData::Init(int id, int belongID, int goodsID, int purchaseQuantity,
                                    const BigInteger& bigIntCostVal, int costVal, int littleZooID) {
    messageID = id;
    this->belongID = belongID;
    this->goodsID = goodsID;
    this->purchaseQuantity = purchaseQuantity;
    this->bigIntCostVal = bigIntCostVal;
    this->littleZooID = littleZooID;
    this->costVal = costVal;
}

SetAchievementObjectData* SetAchievementObjectData::Send(int id, int belongID, int goodsID,
                                                         int purchaseQuantity,
                                                         const BigInteger& bigIntCostVal, int costVal,
                                                         int littleZooID) {
    return SendNew(id, belongID, goodsID, purchaseQuantity, bigIntCostVal, costVal, littleZooID);
}

std::string SetAchievementObjectData::ToString() const {
    return fmt::format(
        "SetAchievementObjectData belongID={0}, goodsID={1}, purchaseQuantity={2}, bigIntCostVal={3}, "
        "littleZooID={4}, costVal={5}",
        belongID, goodsID, purchaseQuantity, bigIntCostVal.ToString(), littleZooID, costVal);
}
