#pragma once
#include <functional>
#include <map>

#include "config/itemConfig.h"
#include "game/modules/GameModule.h"
#include "game/modules/ItemType.h"

class MessageInt;
class Message;
class PlayerData;

// Turns item-table entries into diamonds, gold, stars or boosts, or keeps them in the player's
// item list, by the item's use column.
class ItemModule : public GameModule {
  public:
    using ItemCallback = std::function<void(int itemID, const Config::itemCell& row)>;

    std::map<ItemType, ItemCallback> getItemCallbacks;
    std::map<ItemType, ItemCallback> useItemCallbacks;
    PlayerData* playerData = nullptr;

    // The use column: applied on receipt, or kept until used.
    static constexpr int UseAtOnce = 1;
    static constexpr int UseKept = 2;

    using GameModule::GameModule;

    void Init() override;
    void Release() override;
    void Tick(int) override {}

    void OnGetItem(const MessageInt& msg);
    void OnUseItem(const MessageInt& msg);

  private:
    // Applies the item's value by its type; false when the value does not parse.
    static bool Apply(ItemType type, const Config::itemCell& row);
    static bool Parses(ItemType type, const Config::itemCell& row);
    void GetItem(ItemType type, int itemID, const Config::itemCell& row);
};
