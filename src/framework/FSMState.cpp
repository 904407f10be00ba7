/*
 * Holds the exit conditions of a state from Enter to Leave and picks the next state from them. A
 * condition is either a flag that is read or a function that is called, and ChangeState takes a
 * shorter path when there are only flags. A called function may itself leave or re-enter the
 * state, so lists in use are parked in retired_ until the outermost ChangeState ends.
 */
#include "framework/FSMState.h"

#include <stdexcept>
#include <string>

void FSMState::Enter(int preStateName) {
    this->preStateName = preStateName;
    AddAllConvertCond();
}

void FSMState::Leave() {
    calledConds_ = 0;
    // Moving the vector hands over its buffer, so the condition now running stays at the same
    // address.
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
    Register(stateName, std::move(condition), nullptr);
}

void FSMState::AddConvertCond(int stateName, const bool* flag) {
    // A null flag marks a called condition in ConvertCond, so it cannot be accepted here.
    if (flag == nullptr) throw std::invalid_argument("FSMState: null condition flag");
    Register(stateName, Condition(), flag);
}

void FSMState::Register(int stateName, Condition condition, const bool* flag) {
    for (const ConvertCond& c : convertConds) {
        if (c.target == stateName)
            throw std::runtime_error("FSMState " + std::to_string(this->stateName) +
                                     ": a condition for state " + std::to_string(stateName) +
                                     " is already registered");
    }
    if (asking_ > 0 && convertConds.size() == convertConds.capacity()) {
        // Growing would move the running condition: the new list starts from copies.
        std::vector<ConvertCond> grown;
        grown.reserve(convertConds.size() * 2 + 1);
        grown.insert(grown.end(), convertConds.begin(), convertConds.end());
        retired_.push_back(std::move(convertConds));
        convertConds = std::move(grown);
    }
    // ChangeState relies on this count: at zero it dereferences every flag without checking for
    // null.
    if (flag == nullptr) ++calledConds_;
    convertConds.push_back(ConvertCond{stateName, std::move(condition), flag});
}

int FSMState::ChangeState() {
    if (calledConds_ == 0) {
        // Reading a flag does nothing else: the last set one is the answer.
        for (size_t i = convertConds.size(); i-- > 0;)
            if (*convertConds[i].flag) return convertConds[i].target;
        return Const::Invalid_Int;
    }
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
        const ConvertCond& c = convertConds[i];
        const int target = c.target;
        // There is no break, so a later condition that holds replaces an earlier target. An empty
        // function counts as not holding.
        if (c.flag != nullptr ? *c.flag : (c.condition && c.condition())) next = target;
    }
    return next;
}
