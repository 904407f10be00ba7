#include "framework/FSMState.h"

#include <stdexcept>
#include <string>

void FSMState::Enter(int preStateName) {
    this->preStateName = preStateName;
    AddAllConvertCond();
}

void FSMState::Leave() {
    if (asking_ > 0 && !convertConds.empty()) {
        retired_.push_back(std::move(convertConds));
        convertConds.clear();
        return;
    }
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
    if (asking_ > 0 && convertConds.size() == convertConds.capacity()) {
        // Growing would move the running condition: the new list starts from copies.
        std::vector<std::pair<int, Condition>> grown;
        grown.reserve(convertConds.size() * 2 + 1);
        grown.insert(grown.end(), convertConds.begin(), convertConds.end());
        retired_.push_back(std::move(convertConds));
        convertConds = std::move(grown);
    }
    convertConds.emplace_back(stateName, std::move(condition));
}

int FSMState::ChangeState() {
    int next = Const::Invalid_Int;
    // Index walk: a condition that leaves the state empties the list (the old one is retired).
    struct Asking {
        FSMState& s;
        explicit Asking(FSMState& state) : s(state) { ++s.asking_; }
        ~Asking() {
            if (--s.asking_ == 0 && !s.retired_.empty()) s.retired_.clear();
        }
        Asking(const Asking&) = delete;
        Asking& operator=(const Asking&) = delete;
    } asking(*this);
    for (size_t i = 0; i < convertConds.size(); ++i) {
        int target = convertConds[i].first;
        const Condition& cond = convertConds[i].second;
        if (cond && cond()) next = target;
    }
    return next;
}
