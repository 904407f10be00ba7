/*
 * Runs FSMMachine with scripted states and checks the order of entries, ticks, condition checks
 * and exits. The fixture holds one machine and one log that its states write to, so a test can
 * compare the log with the sequence it expects. A test fills a state's condition lists, sets a
 * default state, runs the machine and ticks it, because the lists are only handed over when a
 * state is entered. Tables cover which condition wins and what one tick does; the other tests
 * cover stopping, releasing, bad ids, and conditions or ticks that change the machine while it is
 * using them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/FSMMachine.h"
#include "framework/FSMState.h"

namespace {

using Log = std::vector<std::string>;

// A state whose conditions and tick work are given by the test; it records what happens to it.
class ScriptedState : public FSMState {
  public:
    ScriptedState(int id, FSMMachine* m, Log* log) : FSMState(id, m), log_(log) {}

    // Called conditions go in before flags, and the last one that holds wins, so a set flag beats
    // a called condition that is also true. The mixed test relies on this: the condition for 2 and
    // the flag for 4 hold together, and 4 is expected.
    void AddAllConvertCond() override {
        for (auto& [target, cond] : conds)
            AddConvertCond(target, cond);
        for (auto& [target, flag] : flagConds)
            AddConvertCond(target, flag);
    }
    void Enter(int pre) override {
        FSMState::Enter(pre);
        // The text gives the new state and then the previous one: "enter2<1" is a move from 1 to
        // 2, while "enter1<-1" is an entry with no previous state, as -1 stands for none.
        log_->push_back("enter" + std::to_string(stateName) + "<" + std::to_string(pre));
    }
    void Leave() override {
        log_->push_back("leave" + std::to_string(stateName));
        FSMState::Leave();
    }
    void Tick(int) override {
        // Logged before onTick runs, so whatever onTick does to the machine shows up after it, as
        // in tick1, leave1 for a state that stops its machine.
        log_->push_back("tick" + std::to_string(stateName));
        if (onTick) onTick();
    }

    // Changes here count from the next entry on, not at once: the tests expect convertConds to be
    // filled by entering the state and emptied by leaving it.
    std::vector<std::pair<int, Condition>> conds;
    // Registered after `conds`.
    std::vector<std::pair<int, const bool*>> flagConds;
    std::function<void()> onTick;

  private:
    // Not owned. Sharing one log between the states is what makes their lines appear in the order
    // they happened.
    Log* log_;
};

class FSMFixture : public ::testing::Test {
  protected:
    ScriptedState* Add(int id) {
        // The downcast holds because AddState gives back the very state it was handed. The machine
        // takes ownership, so the raw pointer is good only until the machine lets the state go.
        return static_cast<ScriptedState*>(m.AddState(std::make_unique<ScriptedState>(id, &m, &log)));
    }
    // Enters the default state (1) and clears the log.
    void Start() {
        m.SetDefaultState(1);
        m.Run();
        // Run by itself enters nothing; this first tick enters state 1, ticks it and asks its
        // conditions. After Start one round of conditions is therefore used up, and if one held,
        // the machine is already in another state.
        m.Tick(10);
        log.clear();
    }

    FSMMachine m;
    Log log;
};

FSMState::Condition Always(bool v) {
    return [v] { return v; };
}

struct PickCase {
    std::string name;
    std::vector<std::pair<int, bool>> conds;  // target, result, in the order added
    int expected;
};

class FSMPick : public FSMFixture, public ::testing::WithParamInterface<PickCase> {};

// The walk does not stop at the first match: with 3 and 5 both true, 3 is noted, then 5 replaces
// it. A later false leaves the earlier choice alone, so 5 true, 3 false, 4 false still ends in 5.
TEST_P(FSMPick, LastTrueConditionWins) {
    const PickCase& c = GetParam();
    ScriptedState* s1 = Add(1);
    int calls = 0;
    for (auto [target, result] : c.conds) {
        s1->conds.emplace_back(target, [result, &calls] {
            ++calls;
            return result;
        });
        // A chosen target must exist as a state, and adding an id twice throws, hence the check
        // before adding.
        if (!m.GetState(target)) Add(target);
    }
    // The tick inside Start already makes the transition, so the result can be read right after
    // it.
    Start();
    EXPECT_EQ(m.GetCurrentState()->stateName, c.expected);
    // Every condition is asked, even after a true one.
    EXPECT_EQ(calls, static_cast<int>(c.conds.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FSMPick,
    ::testing::Values(PickCase{"ThreeThenFive", {{3, true}, {5, true}}, 5},
                      PickCase{"FiveThenThree", {{5, true}, {3, true}}, 3},
                      PickCase{"OnlyFirstTrue", {{3, true}, {5, false}}, 3},
                      PickCase{"NoneTrueStays", {{3, false}, {5, false}}, 1},
                      PickCase{"TrueThenFalseKeepsTrue", {{5, true}, {3, false}, {4, false}}, 5},
                      PickCase{"NoConditionsStays", {}, 1}),
    [](const auto& info) { return info.param.name; });

// The same choices made by flags of the state, which are read rather than called.
TEST_P(FSMPick, LastSetFlagWins) {
    const PickCase& c = GetParam();
    ScriptedState* s1 = Add(1);
    // Stable addresses for the flags.
    auto flags = std::make_unique<bool[]>(c.conds.size() + 1);
    for (size_t i = 0; i < c.conds.size(); ++i) {
        const auto [target, result] = c.conds[i];
        flags[i] = result;
        // The state keeps the address, not the value, so each flag needs a bool of its own that
        // stays put; a std::vector<bool> packs its bits and could not supply one.
        s1->flagConds.emplace_back(target, &flags[i]);
        if (!m.GetState(target)) Add(target);
    }
    Start();
    EXPECT_EQ(m.GetCurrentState()->stateName, c.expected);
}

// Counts how often the called condition is asked while flags change between ticks. It turns true
// only on its third call, so the first two rounds are decided by the flags alone.
TEST_F(FSMFixture, AFlagIsReadAtEachTickAndMixedConditionsAreAllAsked) {
    ScriptedState* s1 = Add(1);
    Add(2);
    Add(3);
    Add(4);
    bool toThree = false;
    bool toFour = false;
    int asked = 0;
    s1->conds = {{2, [&] {
                      ++asked;
                      return asked >= 3;
                  }}};
    s1->flagConds = {{3, &toThree}, {4, &toFour}};
    Start();  // one tick: nothing holds
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m.GetCurrentState()->stateName, 1);
    toThree = true;
    m.Tick(10);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(m.GetCurrentState()->stateName, 3);

    // Back in 1 with the called condition true too: the flag added after it wins, and it was asked.
    toThree = false;
    toFour = true;
    // GotoState neither ticks nor asks anything: the count is still 2 here and reaches 3 only in
    // the tick that follows.
    m.GotoState(1);
    m.Tick(10);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(m.GetCurrentState()->stateName, 4);
    // The cast selects the overload that takes a flag. A null flag is refused when it is added,
    // not later when a tick would read it.
    EXPECT_THROW(s1->AddConvertCond(5, static_cast<const bool*>(nullptr)), std::invalid_argument);
}

struct TickCase {
    std::string name;
    std::function<void(FSMMachine&)>
        setup;  // applied to a machine with states 1 -> 2 -> 3 (conditions always true)
    int ticks;
    Log expected;
};

class FSMTicks : public FSMFixture, public ::testing::WithParamInterface<TickCase> {};

// One tick runs the current state and then makes at most one move. For three ticks from 1: enter
// 1, tick 1, move to 2; tick 2, move to 3; tick 3. A state just moved to waits for the next tick
// before it is ticked itself.
TEST_P(FSMTicks, Sequence) {
    const TickCase& c = GetParam();
    Add(1)->conds = {{2, Always(true)}};
    Add(2)->conds = {{3, Always(true)}};
    Add(3);
    c.setup(m);
    for (int i = 0; i < c.ticks; ++i)
        m.Tick(16);
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FSMTicks,
    ::testing::Values(TickCase{"OneTransitionPerTick",
                               [](FSMMachine& m) {
                                   m.SetDefaultState(1);
                                   m.Run();
                               },
                               3,
                               {"enter1<-1", "tick1", "leave1", "enter2<1", "tick2", "leave2", "enter3<2",
                                "tick3"}},
                      TickCase{"NotRunDoesNothing", [](FSMMachine& m) { m.SetDefaultState(1); }, 3, {}},
                      TickCase{"NoDefaultDoesNothing", [](FSMMachine& m) { m.Run(); }, 3, {}},
                      TickCase{"PausedDoesNothing",
                               [](FSMMachine& m) {
                                   m.SetDefaultState(1);
                                   m.Run();
                                   m.Pause();
                               },
                               3,
                               {}},
                      TickCase{"StopLeavesAndRunEntersDefaultAgain",
                               [](FSMMachine& m) {
                                   m.SetDefaultState(1);
                                   m.Run();
                                   m.Tick(16);
                                   // State 2 is current here, so Stop logs leave2. The next tick
                                   // enters the default state with 1 as its previous state, not 2:
                                   // the value kept from the move 1 to 2 survives Stop, whereas
                                   // Release resets it to -1.
                                   m.Stop();
                                   m.Run();
                               },
                               1,
                               {"enter1<-1", "tick1", "leave1", "enter2<1", "leave2", "enter1<1", "tick1",
                                "leave1", "enter2<1"}}),
    [](const auto& info) { return info.param.name; });

// A true condition for the state already current must not leave and enter it again. It is still
// asked on each tick, once in Start and twice after, which gives 3.
TEST_F(FSMFixture, ConditionNamingCurrentStateCausesNoTransition) {
    int asked = 0;
    Add(1)->conds = {{1, [&] {
                          ++asked;
                          return true;
                      }}};
    Start();
    m.Tick(10);
    m.Tick(10);
    EXPECT_EQ(log, (Log{"tick1", "tick1"}));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(m.GetCurrentState()->stateName, 1);
}

TEST_F(FSMFixture, StateThatStopsItsMachineHasNoConditionAsked) {
    int asked = 0;
    ScriptedState* s1 = Add(1);
    Add(2);
    s1->conds = {{2, [&] {
                      ++asked;
                      return true;
                  }}};
    // Stop runs inside the state's own tick. The machine has to notice afterwards that nothing is
    // current any more and skip the condition walk, although the condition for 2 would hold.
    s1->onTick = [this] { m.Stop(); };
    m.SetDefaultState(1);
    m.Run();
    m.Tick(10);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(m.GetCurrentState(), nullptr);
    EXPECT_EQ(log, (Log{"enter1<-1", "tick1", "leave1"}));
}

TEST_F(FSMFixture, AfterStopGotoFormerStateEntersAfresh) {
    Add(1);
    Start();
    m.Stop();
    // After Stop no state is current, so going to 1 is a real entry and not a move to the same
    // state. It happens at once, without Run or Tick.
    m.GotoState(1);
    EXPECT_EQ(log, (Log{"leave1", "enter1<-1"}));
    EXPECT_EQ(m.GetCurrentState()->stateName, 1);
}

TEST_F(FSMFixture, ConditionsExistOnlyWhileCurrent) {
    ScriptedState* s1 = Add(1);
    Add(2);
    s1->conds = {{2, Always(false)}};
    Start();
    EXPECT_EQ(s1->convertConds.size(), 1u);
    m.GotoState(2);
    EXPECT_TRUE(s1->convertConds.empty());
    // Re-entering registers them again without a duplicate error.
    m.GotoState(1);
    EXPECT_EQ(s1->convertConds.size(), 1u);
    EXPECT_EQ(s1->preStateName, 2);
}

TEST_F(FSMFixture, ReleaseStopsAndReleasesEveryState) {
    Add(1)->conds = {{2, Always(true)}};
    Add(2);
    Start();
    ASSERT_EQ(m.GetCurrentState()->stateName, 2);
    // This copy of the machine's handle keeps state 2 alive past Release, so that its cleared
    // fields can be checked.
    auto keep = m.states.at(2);
    m.Release();
    // Only the current state is left. State 1 was left when the machine moved to 2 and must not
    // log a second leave.
    EXPECT_EQ(log, (Log{"leave2"}));
    EXPECT_TRUE(m.states.empty());
    EXPECT_EQ(m.preStateName, -1);
    EXPECT_EQ(m.GetCurrentState(), nullptr);
    EXPECT_EQ(keep->fsmCtr, nullptr);
    EXPECT_EQ(keep->preStateName, -1);
}

TEST_F(FSMFixture, BadIdsRaiseAndChangeNothing) {
    ScriptedState* s1 = Add(1);
    EXPECT_THROW(Add(1), std::runtime_error);
    EXPECT_THROW(m.SetDefaultState(9), std::runtime_error);
    // The first call succeeds although no state 9 exists, since targets are not looked up when
    // added; the second throws because 9 is already registered.
    EXPECT_THROW(s1->AddConvertCond(9, Always(true));
                 s1->AddConvertCond(9, Always(false)), std::runtime_error);
    s1->conds.clear();
    // The first condition for 9 is still registered and always true, so it has to go before Start
    // asks the conditions.
    s1->convertConds.clear();
    Start();
    EXPECT_THROW(m.GotoState(9), std::runtime_error);
    EXPECT_EQ(m.GetCurrentState(), s1);
    // The unknown id has to be found before the current state is left; otherwise leave1 would be
    // in the log.
    EXPECT_TRUE(log.empty());
}

// Conditions and ticks that change the machine under their own feet: the running condition or
// state stays alive (and unmoved) until it returns, whatever it did to the lists that hold it.
TEST_F(FSMFixture, AConditionThatLeavesTheStateFinishesWithItsOwnCaptures) {
    ScriptedState* s1 = Add(1);
    Add(2);
    const std::string tag(64, 'x');  // kept on the heap by the condition's copy
    // Going to 2 empties the list that holds the running condition, yet the condition still reads
    // its captured tag afterwards. State 3 is never added, which does no harm because its
    // condition is false and the target is never needed.
    s1->conds = {{3, Always(false)}, {2, [this, tag] {
                                          m.GotoState(2);
                                          log.push_back("asked " + tag.substr(0, 3));
                                          return false;
                                      }}};
    m.SetDefaultState(1);
    m.Run();
    m.Tick(10);
    EXPECT_EQ(log, (Log{"enter1<-1", "tick1", "leave1", "enter2<1", "asked xxx"}));
    EXPECT_EQ(m.GetCurrentState()->stateName, 2);
    EXPECT_TRUE(s1->convertConds.empty());
}

TEST_F(FSMFixture, AConditionThatAddsConditionsFinishesWithItsOwnCaptures) {
    ScriptedState* s1 = Add(1);
    Add(2);
    const std::string tag(64, 'y');
    s1->conds = {{2, [s1, tag, this] {
                      // Twenty additions make the list grow while one of its own conditions is
                      // running. The ids 10 to 29 differ from each other and from 2, so none
                      // counts as a duplicate.
                      for (int target = 10; target < 30; ++target)
                          s1->AddConvertCond(target, Always(false));
                      log.push_back("asked " + tag.substr(0, 3));
                      return false;
                  }}};
    m.SetDefaultState(1);
    m.Run();
    m.Tick(10);
    EXPECT_EQ(log, (Log{"enter1<-1", "tick1", "asked yyy"}));
    // The added conditions are asked too, in the same walk, and kept.
    EXPECT_EQ(s1->convertConds.size(), 21u);
    EXPECT_EQ(m.GetCurrentState()->stateName, 1);
}

TEST_F(FSMFixture, AStateThatReleasesItsMachineInItsTickOutlivesTheTick) {
    ScriptedState* s1 = Add(1);
    Add(2);
    s1->conds = {{2, Always(true)}};
    // The condition for 2 is always true, yet no move may follow: after Release the machine has no
    // states left to go to.
    s1->onTick = [this, s1] {
        m.Release();
        // Still there: a released state is destroyed only once the tick is over.
        log.push_back("after release " + std::to_string(s1->stateName));
    };
    m.SetDefaultState(1);
    m.Run();
    m.Tick(10);
    EXPECT_EQ(log, (Log{"enter1<-1", "tick1", "leave1", "after release 1"}));
    EXPECT_TRUE(m.states.empty());
    EXPECT_EQ(m.GetCurrentState(), nullptr);
    m.Tick(10);
    EXPECT_EQ(log.size(), 4u) << "a released machine does nothing";
}

}  // namespace
