#pragma once
#include <string_view>

#include "engine/core/Vector3.h"
#include "framework/FSMState.h"
#include "framework/Message.h"
#include "game/entities/PathManager.h"

class MessageArrived;
class EntityShuttle;

// What every shuttle state shares: its shuttle, the arrival handler (and the scene-extension
// handler for the states that listen to it) registered while it is current, and the start of a leg.
class StateShuttleBase : public FSMState {
  public:
    StateShuttleBase(int stateName, FSMMachine* fsmCtr, bool listensToExtend)
        : FSMState(stateName, fsmCtr), listensToExtend(listensToExtend) {}

    void AddAllConvertCond() override {}
    void Enter(int preStateName) override;
    void Leave() override;
    void Tick(int) override {}

    void OnArrivedMessage(const MessageArrived& msg);
    void OnExtendMessage(Message* msg);

    const bool listensToExtend;

  protected:
    EntityShuttle* Shuttle() const;
    // The shuttle's own mover reached the end of its leg.
    virtual void OnArrived() = 0;
    // The zoo grew by one piece along `offset`.
    virtual void OnExtend(engine::Vector3 offset) { (void)offset; }
    // Starts the mover on the list from index 0 at the shuttle's speed.
    void Drive(const PathListPtr& list, engine::Vector3 orgPos);
    // The store's points of the path; throws "路 {0} 数据异常" when it is missing or empty.
    static PathListPtr NamedPath(std::string_view pathName);
    // How far one added zoo piece moves what lies beyond it.
    static engine::Vector3 ExtendOffset();
};
