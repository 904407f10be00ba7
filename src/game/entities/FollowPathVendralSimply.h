#pragma once
#include <memory>

#include "framework/Message.h"
#include "framework/Subscriptions.h"
#include "game/entities/FSMFollowPathVendralSimply.h"
#include "game/entities/FollowPathRightAngles.h"

class MessageGroundParkingSpace;

// The mover of a ground-parking car: the right-angle drive plus a three-state machine that
// parks the car, waits for its visitor and takes it out of the car park.
class FollowPathVendralSimply : public FollowPathRightAngles {
  public:
    using FollowPathRightAngles::Init;
    // The ground-parking Init, then the machine at state 0, then the 10061 handler.
    void Init(EntityMovable* ownerEntity, int groupID, int idx, PathListPtr pathPosList,
              engine::Vector3 orgPos, int nextPosIdx, float speed) override;
    void AddState();
    void Run() override;
    void Stop() override;
    void Tick(int deltaTimeMS) override;
    void Release() override;
    // Tells the current state; unlike the plain drive it neither reports nor stops.
    void WhenArrivedEndPos() override;
    void OnBroadcastLetGroundParingCarLeave(const MessageGroundParkingSpace& space);

    // Made by the first Init and kept for the car's later trips.
    std::unique_ptr<FSMFollowPathVendralSimply> fsm;
    // Handlers held, one whatever the number of trips.
    size_t HandlerCount() const { return subscriptions_.size(); }

  private:
    Subscriptions subscriptions_;
};
