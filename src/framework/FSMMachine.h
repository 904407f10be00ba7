#pragma once
#include <map>
#include <memory>
#include <vector>

#include "framework/Const.h"
#include "framework/FSMState.h"
#include "framework/TickBase.h"

// Tick-driven machine over integer state ids. Each tick the current state works first, then its
// conditions are tested; at most one transition happens per tick.
class FSMMachine : public TickBase {
  public:
    FSMMachine() = default;
    FSMMachine(const FSMMachine&) = delete;
    FSMMachine& operator=(const FSMMachine&) = delete;
    ~FSMMachine() override = default;

    // The machine owns its states. Throws when the id is already present.
    FSMState* AddState(std::unique_ptr<FSMState> state);
    // Throws when the id is not present.
    void SetDefaultState(int stateName);
    // Throws, changing nothing, when the id is not present (and is not the current state).
    void GotoState(int stateName);
    FSMState* GetCurrentState() const { return currState.get(); }
    FSMState* GetState(int stateName) const;

    void Tick(int deltaTimeMS) override;
    void Stop() override;
    virtual void Release();

    std::map<int, std::shared_ptr<FSMState>> states;
    std::shared_ptr<FSMState> currState;
    int preStateName = Const::Invalid_Int;
    std::shared_ptr<FSMState> defaultState;

  private:
    // A state released from inside its own tick is kept until the tick is over.
    int ticking_ = 0;
    std::vector<std::map<int, std::shared_ptr<FSMState>>> released_;
    void EndTick();
};
