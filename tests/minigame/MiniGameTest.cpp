// The mini-game's event bus, lane weights, road helpers and its generated scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "GeneratorOutput.h"
#include "TempDir.h"
#include "engine/scene/GameObject.h"
#include "minigame/EventManager.h"
#include "minigame/GamePage.h"
#include "minigame/LittleController.h"
#include "minigame/LittleGameInit.h"

namespace {

// Stands in for a subscriber: none counts calls without an argument, values keeps the int
// arguments in order of arrival. AddWhileRunning registers Zero under the name being raised and
// leaves none itself unchanged.
struct Counter {
    int none = 0;
    std::vector<int> values;
    void Zero() { ++none; }
    void One(int v) { values.push_back(v); }
    void AddWhileRunning() { EventManager::Add("bus-test-grow", this, &Counter::Zero); }
};

// The bus does not merge duplicates, so one raise calls Zero twice. A single Remove drops both
// registrations, which is why none stays at 2 after the second raise.
TEST(EventManagerTest, TwiceRegisteredRunsTwiceAndOneRemoveTakesBoth) {
    Counter c;
    EventManager::Add("bus-test-twice", &c, &Counter::Zero);
    EventManager::Add("bus-test-twice", &c, &Counter::Zero);
    EventManager::Trigger("bus-test-twice");
    EXPECT_EQ(c.none, 2);
    EventManager::Remove("bus-test-twice", &c, &Counter::Zero);
    EventManager::Trigger("bus-test-twice");
    EXPECT_EQ(c.none, 2);
    // Removing the last handler leaves an empty list under the name. The assert stops the test
    // before a null result could be dereferenced.
    ASSERT_NE(EventManager::Find("bus-test-twice"), nullptr);
    EXPECT_TRUE(EventManager::Find("bus-test-twice")->empty());
}

TEST(EventManagerTest, ArgumentCountSelectsTheHandlers) {
    Counter c;
    EventManager::Add("bus-test-count", &c, &Counter::Zero);
    EventManager::Add("bus-test-count", &c, &Counter::One);
    EventManager::Trigger("bus-test-count");
    EXPECT_EQ(c.none, 1);
    EXPECT_TRUE(c.values.empty());
    EventManager::Trigger("bus-test-count", 7);
    EXPECT_EQ(c.none, 1);
    EXPECT_EQ(c.values, std::vector<int>{7});
    // The bus outlives this test while c is a local, so its handlers must be removed before c is
    // destroyed.
    EventManager::Remove("bus-test-count", &c, &Counter::Zero);
    EventManager::Remove("bus-test-count", &c, &Counter::One);
}

TEST(EventManagerTest, RemovingWhatWasNeverAddedKeepsTheOthersAndTheName) {
    Counter a, b;
    EventManager::Add("bus-test-keep", &a, &Counter::Zero);
    // Remove matches on target and operation together; sharing just one of them with a
    // registration leaves that registration in place.
    EventManager::Remove("bus-test-keep", &b, &Counter::Zero);  // another target
    EventManager::Remove("bus-test-keep", &a, &Counter::One);   // another operation
    EventManager::Trigger("bus-test-keep");
    EXPECT_EQ(a.none, 1);
    EventManager::Remove("bus-test-keep", &a, &Counter::Zero);
    EXPECT_NE(EventManager::Find("bus-test-keep"), nullptr);
    // A name nobody registered: nothing happens.
    EventManager::Trigger("bus-test-nobody");
    EXPECT_EQ(EventManager::Find("bus-test-nobody"), nullptr);
}

TEST(EventManagerTest, AHandlerAddedDuringARaiseIsReachedInTheSameRaise) {
    Counter c;
    // Raised only once, since each raise would register another Zero. A count of 1 shows that the
    // running raise also reaches entries appended to its list.
    EventManager::Add("bus-test-grow", &c, &Counter::AddWhileRunning);
    EventManager::Trigger("bus-test-grow");
    EXPECT_EQ(c.none, 1);
    EventManager::Remove("bus-test-grow", &c, &Counter::AddWhileRunning);
    EventManager::Remove("bus-test-grow", &c, &Counter::Zero);
}

// Each lane count is drawn exactly as often as its weight says, over the ten draws.
TEST(LaneWeightTest, EachLaneCountTakesItsWeightOfTheTenDraws) {
    // Six weights per row, for 1 to 6 lanes, adding up to ten, so the draws 0 to 9 cover a row
    // exactly.
    const std::vector<std::vector<int>> weights = {
        {2, 2, 2, 2, 2, 0}, {6, 2, 1, 1, 0, 0}, {1, 2, 3, 3, 1, 0}, {0, 1, 2, 3, 3, 1}, {0, 0, 0, 2, 3, 5}};
    for (const auto& w : weights) {
        // Seven slots let a lane count index directly; slot 0 belongs to no lane count.
        std::vector<int> seen(7, 0);
        for (int r = 0; r < 10; ++r)
            ++seen[static_cast<size_t>(LittleGameInit::LaneCountFor(r, w))];
        for (int lanes = 1; lanes <= 6; ++lanes)
            EXPECT_EQ(seen[static_cast<size_t>(lanes)], w[static_cast<size_t>(lanes - 1)])
                << lanes << " lanes, weights starting " << w[0];
    }
    // The tallies above fix how many draws each count gets, these fix which ones. Weights are used
    // up in order: draws 0 and 1 give one lane, 2 and 3 give two, 8 and 9 give five.
    const std::vector<int> even = {2, 2, 2, 2, 2, 0};
    EXPECT_EQ(LittleGameInit::LaneCountFor(1, even), 1);
    EXPECT_EQ(LittleGameInit::LaneCountFor(2, even), 2);
    EXPECT_EQ(LittleGameInit::LaneCountFor(9, even), 5);
}

TEST(LaneOffsetTest, DivisorByLaneCount) {
    // Indexed by lane count. The layout divides a road's depth by this value, so only counts 1 to
    // 6 are usable there; 0 and 7 yield 0.
    const float expected[] = {0.0f, 1.5f, 1.5f, 1.5f, 1.8f, 2.0f, 2.0f, 0.0f};
    for (int n = 0; n <= 7; ++n)
        EXPECT_FLOAT_EQ(LittleController::GetOffset(n), expected[n]) << n;
}

// The key's number is the difficulty plus 76, so 3 gives 79. Out-of-range difficulties give an
// empty key.
TEST(DifficultyNameTest, KeysOfTheFiveDifficulties) {
    EXPECT_EQ(GamePage::DifficultyKey(1), "Ui_Text_77");
    EXPECT_EQ(GamePage::DifficultyKey(3), "Ui_Text_79");
    EXPECT_EQ(GamePage::DifficultyKey(5), "Ui_Text_81");
    EXPECT_EQ(GamePage::DifficultyKey(0), "");
    EXPECT_EQ(GamePage::DifficultyKey(7), "");
}

TEST(LittleGameContentTest, CommittedScenesAreWhatTheGeneratorWrites) {
    namespace fs = std::filesystem;
    const testsupport::TempDir out("little-game-gen");
    const fs::path& dir = out.path;
    ASSERT_TRUE(generatoroutput::Run("gen_little_game.py", dir)) << "tools/gen_little_game.py failed";
    int written = 0;
    for (const auto& entry : fs::directory_iterator(dir / "content/scenes")) {
        const fs::path committed = fs::path(ZOO_SOURCE_DIR) / "content/scenes" / entry.path().filename();
        ++written;
        ASSERT_TRUE(fs::exists(committed)) << committed << " is not committed: run tools/gen_little_game.py";
        // Comparing inside EXPECT_TRUE keeps whole scene files out of the failure message.
        EXPECT_TRUE(generatoroutput::ReadFile(entry.path()) == generatoroutput::ReadFile(committed))
            << committed << " differs from the generator's output: run tools/gen_little_game.py";
    }
    // Without this count, a generator that wrote no scenes would pass, because the loop would
    // compare nothing.
    EXPECT_EQ(written, 2);
}

}  // namespace
