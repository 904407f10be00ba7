/*
 * Turns a granted offer into a game message or a ship launch. Boosts and coins are only sent as
 * messages here; the receivers change the game's state.
 */
#include "ads/AdOfferRewards.h"

#include "config/buffConfig.h"
#include "framework/messages/BroadcastNum.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/entities/EntityShip.h"

bool AdOfferRewards::HasBoost(int buffID) {
    return Config::buffConfig::getInstace().getCell(buffID) != nullptr;
}

void AdOfferRewards::GrantBoost(int buffID) {
    // A buffID without a table row sends nothing.
    if (!HasBoost(buffID)) return;
    BroadcastNum::Send(GameMessageDefine::AddBuff, buffID, 0.0f, BigInteger(0));
}

void AdOfferRewards::GrantShip(int visitors) {
    if (visitors < 1) return;
    // A set shipLauncher replaces the EntityShip call entirely.
    if (shipLauncher)
        shipLauncher(visitors);
    else
        EntityShip::GetoffVisitor(visitors);
}

void AdOfferRewards::GrantCoins(const BigInteger& amount) {
    SetValueOfPlayerData::Send(GameMessageDefine::SetCoinOfPlayerData, 0, amount, 0);
}
