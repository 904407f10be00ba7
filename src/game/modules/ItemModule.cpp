/*
 * Takes an item id from a get or use message, looks up its row in the item table and dispatches on
 * the row's type through two callback maps that Init fills. Getting an item either applies it or
 * puts its id in the player's item list; using one takes an id out of that list and applies it.
 * Effects leave as messages sent by Apply, while the item list is changed here directly. Init has
 * to run first, since it sets both the maps and the player data pointer.
 */
#include "game/modules/ItemModule.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "framework/BigInteger.h"
#include "framework/MessageManager.h"
#include "framework/messages/BroadcastNum.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"

namespace {

using Id = GameMessageDefine;

// Init registers callbacks for these types; a row with another itemtype finds no handler and is
// ignored.
constexpr ItemType kTypes[] = {ItemType::Diamond, ItemType::Coin, ItemType::Buff, ItemType::Star};

// An item value as a 32-bit integer; none for a text that is not one.
std::optional<int> ParseInt(const std::string& text) {
    // Fails for a text that is no number, for one beyond 64 bits and for one beyond int:
    // "3000000000" fits 64 bits but exceeds 2147483647, so it gives none.
    const std::optional<BigInteger> value = BigInteger::TryParse(text);
    if (!value || !value->FitsInt64()) return std::nullopt;
    const int64_t v = value->ToInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

void ItemModule::Init() {
    subscriptions_.Listen(this, Subscriptions::On<&ItemModule::OnGetItem>(Id::GetItem),
                          Subscriptions::On<&ItemModule::OnUseItem>(Id::UseItem));
    playerData = GlobalDataManager::GetInstance()->playerData.get();
    for (ItemType type : kTypes) {
        // Needs the module, because a kept item goes into the player's list; the use callback
        // below gets by with the static Apply.
        getItemCallbacks[type] = [this, type](int itemID, const Config::itemCell& row) {
            GetItem(type, itemID, row);
        };
        useItemCallbacks[type] = [type](int, const Config::itemCell& row) { Apply(type, row); };
    }
}

void ItemModule::Release() {
    subscriptions_.Drop();
    getItemCallbacks.clear();
    useItemCallbacks.clear();
}

bool ItemModule::Apply(ItemType type, const Config::itemCell& row) {
    // Gold is handled first and stays a BigInteger, so its amount may exceed the int range that
    // limits the other types.
    if (type == ItemType::Coin) {
        const std::optional<BigInteger> gold = BigInteger::TryParse(row.itemval);
        if (!gold) return false;
        SetValueOfPlayerData::Send(Id::SetCoinOfPlayerData, 0, *gold, 0);
        return true;
    }
    const std::optional<int> value = ParseInt(row.itemval);
    if (!value) return false;
    switch (type) {
        case ItemType::Diamond:
            SetValueOfPlayerData::Send(Id::SetDiamondOfPlayerData, *value, BigInteger(0), 0);
            break;
        case ItemType::Buff:
            BroadcastNum::Send(Id::AddBuff, *value, 0.0f, BigInteger(0));
            break;
        case ItemType::Star:
            SetValueOfPlayerData::Send(Id::SetStarOfPlayerData, *value, BigInteger(0), 0);
            break;
        // Already returned above; the case only completes the switch over the enum.
        case ItemType::Coin:
            break;
    }
    return true;
}

bool ItemModule::Parses(ItemType type, const Config::itemCell& row) {
    return type == ItemType::Coin ? BigInteger::TryParse(row.itemval).has_value()
                                  : ParseInt(row.itemval).has_value();
}

void ItemModule::GetItem(ItemType type, int itemID, const Config::itemCell& row) {
    // A value that does not parse is ignored whatever the use.
    if (!Parses(type, row)) return;
    // A use value other than these two has no effect.
    if (row.use == UseAtOnce)
        Apply(type, row);
    else if (row.use == UseKept)
        playerData->playerZoo.itemList.push_back(itemID);
}

void ItemModule::OnGetItem(const MessageInt& msg) {
    const int itemID = msg.val;
    const Config::itemCell* row = Config::itemConfig::getInstace().getCell(itemID);
    if (row == nullptr) return;
    auto handler = getItemCallbacks.find(static_cast<ItemType>(row->itemtype));
    if (handler == getItemCallbacks.end()) return;
    handler->second(itemID, *row);
}

void ItemModule::OnUseItem(const MessageInt& msg) {
    const int itemID = msg.val;
    const Config::itemCell* row = Config::itemConfig::getInstace().getCell(itemID);
    // Items applied on receipt are never held, so a use request for one is dropped.
    if (row == nullptr || row->use != UseKept) return;
    const auto type = static_cast<ItemType>(row->itemtype);
    auto handler = useItemCallbacks.find(type);
    // An item that could have no effect stays in the list rather than being used up for nothing.
    if (handler == useItemCallbacks.end() || !Parses(type, *row)) return;
    std::vector<int>& items = playerData->playerZoo.itemList;
    // The list may hold the same id several times, and one use takes one entry: using 7 from 7, 9,
    // 7 leaves 9, 7.
    auto held = std::find(items.begin(), items.end(), itemID);
    if (held == items.end()) return;
    // Removed only after the handler, the value and the possession have been checked, so each
    // early return leaves the list untouched.
    items.erase(held);
    handler->second(itemID, *row);
}
