#pragma once
#include <map>
#include <memory>

#include "framework/Singleton.h"
#include "game/entities/LittleZooBuildinPos.h"

// The built-in seats, wait spots and animal spots of every enclosure, registered on first use.
class LittleZooBuildinPosManager : public Singleton<LittleZooBuildinPosManager> {
  public:
    LittleZooBuildinPosManager() = default;
    void Init() override;

    // The first record of an enclosure wins; a later one is dropped. A new record gets one
    // unbound coin player per visit seat.
    void AddLittleZooBuildinPos(std::unique_ptr<LittleZooBuildinPos> record);
    // Null for an enclosure without a record.
    LittleZooBuildinPos* GetLittleZooBuildinPos(int littleZooID) const;

    std::map<int, std::unique_ptr<LittleZooBuildinPos>> littleZooBuildinPosMap;

  private:
    void AddAll();
};
