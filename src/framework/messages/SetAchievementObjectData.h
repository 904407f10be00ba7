#pragma once
#include <string>

#include "framework/BigInteger.h"
#include "framework/messages/PooledMessage.h"

// Asks the player-data module to buy something for an enclosure. Sent under an id given at send time.
class SetAchievementObjectData : public PooledMessage<SetAchievementObjectData> {
  public:
    int belongID = 0;
    int goodsID = 0;
    int purchaseQuantity = 0;
    BigInteger bigIntCostVal;
    int littleZooID = 0;
    int costVal = 0;

    void Init(int id, int belongID, int goodsID, int purchaseQuantity, const BigInteger& bigIntCostVal,
              int costVal, int littleZooID);
    static SetAchievementObjectData* Send(int id, int belongID, int goodsID, int purchaseQuantity,
                                          const BigInteger& bigIntCostVal, int costVal, int littleZooID);
    std::string ToString() const override;
};
