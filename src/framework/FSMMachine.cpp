/*
 * Runs one current state at a time, entering the default state on the first tick that finds none.
 * Tick lets the state work, asks it for a target and passes that to GotoState, which leaves the
 * old state before entering the new one. States may call back into the machine, so shared pointers
 * and a count of running ticks keep them alive until those calls return.
 */
#include "framework/FSMMachine.h"

#include <stdexcept>
#include <string>
#include <utility>

FSMState* FSMMachine::AddState(std::unique_ptr<FSMState> state) {
    if (!state) throw std::runtime_error("FSMMachine: null state");
    int id = state->stateName;
    // The map key is read from the state here, so stateName must not change afterwards.
    if (states.count(id) != 0)
        throw std::runtime_error("FSMMachine: state " + std::to_string(id) + " is already added");
    FSMState* raw = state.get();
    states.emplace(id, std::shared_ptr<FSMState>(std::move(state)));
    return raw;
}

void FSMMachine::SetDefaultState(int stateName) {
    auto it = states.find(stateName);
    if (it == states.end()) throw std::runtime_error("FSMMachine: no state " + std::to_string(stateName));
    defaultState = it->second;
}

FSMState* FSMMachine::GetState(int stateName) const {
    auto it = states.find(stateName);
    return it == states.end() ? nullptr : it->second.get();
}

void FSMMachine::GotoState(int stateName) {
    if (currState && currState->stateName == stateName) return;
    // Looked up before leaving, so a bad id leaves the machine as it was.
    auto it = states.find(stateName);
    if (it == states.end()) throw std::runtime_error("FSMMachine: no state " + std::to_string(stateName));
    std::shared_ptr<FSMState> entering = it->second;
    if (currState) {
        preStateName = currState->stateName;
        // A local reference keeps the state alive through its Leave.
        std::shared_ptr<FSMState> leaving = currState;
        leaving->Leave();
    }
    currState = entering;
    // The local reference keeps this state alive even if its Enter stops the machine or moves it
    // on.
    entering->Enter(preStateName);
}

void FSMMachine::Tick(int deltaTimeMS) {
    if (!CouldRun()) return;
    if (!currState) {
        if (!defaultState) return;
        GotoState(defaultState->stateName);
        // Enter may have stopped the machine, which leaves no current state to tick.
        if (!currState) return;
    }
    // The state may stop or release the machine from inside its own tick; Release then keeps the
    // states until the tick is over.
    int next = Const::Invalid_Int;
    {
        // The destructor lowers the count on the early return and on an exception too, and before
        // the GotoState below.
        struct Ticking {
            FSMMachine& m;
            explicit Ticking(FSMMachine& machine) : m(machine) { ++m.ticking_; }
            ~Ticking() { m.EndTick(); }
            Ticking(const Ticking&) = delete;
            Ticking& operator=(const Ticking&) = delete;
        } ticking(*this);
        currState->Tick(deltaTimeMS);
        if (!currState) return;
        next = currState->ChangeState();
    }
    if (next != Const::Invalid_Int) GotoState(next);
}

void FSMMachine::EndTick() {
    if (--ticking_ == 0 && !released_.empty()) released_.clear();
}

void FSMMachine::Stop() {
    TickBase::Stop();
    if (currState) {
        std::shared_ptr<FSMState> leaving = currState;
        leaving->Leave();
        currState.reset();
    }
}

void FSMMachine::Release() {
    // Stopping first lets the current state run its Leave before Release clears its machine
    // pointer.
    Stop();
    for (auto& [id, state] : states)
        state->Release();
    if (ticking_ > 0) {
        released_.push_back(std::move(states));
        states.clear();
    } else {
        states.clear();
    }
    preStateName = Const::Invalid_Int;
}
