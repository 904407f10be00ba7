#include "framework/FSMState.h"

#include <stdexcept>
#include <string>

void FSMState::Enter(int preStateName) {
    this->preStateName = preStateName;
    AddAllConvertCond();
}

void FSMState::Leave() {
    convertConds.clear();
}

void FSMState::Release() {
    fsmCtr = nullptr;
    preStateName = Const::Invalid_Int;
}

void FSMState::AddConvertCond(int stateName, Condition condition) {
    for (const auto& [target, cond] : convertConds) {
        if (target == stateName)
            throw std::runtime_error("FSMState " + std::to_string(this->stateName) +
                                     ": a condition for state " + std::to_string(stateName) +
                                     " is already registered");
    }
    convertConds.emplace_back(stateName, std::move(condition));
}

int FSMState::ChangeState() {
    int next = Const::Invalid_Int;
    // Index walk with a copy of each condition: a condition that leaves the state clears the list.
    for (size_t i = 0; i < convertConds.size(); ++i) {
        int target = convertConds[i].first;
        Condition cond = convertConds[i].second;
        if (cond && cond()) next = target;
    }
    return next;
}
