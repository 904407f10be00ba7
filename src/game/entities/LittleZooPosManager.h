#pragma once
#include <map>

#include "engine/core/Vector3.h"
#include "framework/Singleton.h"

// One anchor point per enclosure: what a seated visitor looks at.
class LittleZooPosManager : public Singleton<LittleZooPosManager> {
  public:
    LittleZooPosManager() = default;
    void Init() override;

    // (0, 0, 0) for an id without an anchor.
    engine::Vector3 GetPos(int littleZooID) const;

    std::map<int, engine::Vector3> posMap;

  private:
    void AddAll();
};
