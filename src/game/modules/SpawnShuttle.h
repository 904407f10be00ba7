#pragma once
#include <string>
#include <vector>

#include "framework/messages/PooledMessage.h"
#include "game/entities/ShuttleVisitor.h"

// Asks for a shuttle that carries these riders to the station.
class SpawnShuttle : public PooledMessage<SpawnShuttle> {
  public:
    std::vector<ShuttleVisitor> shuttleVisitorList;

    SpawnShuttle();
    void Init(const std::vector<ShuttleVisitor>& visitors);
    static SpawnShuttle* Send(const std::vector<ShuttleVisitor>& visitors);
    std::string ToString() const override;
};
