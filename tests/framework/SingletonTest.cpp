#include <gtest/gtest.h>

#include "framework/Singleton.h"

namespace {

class Counted : public Singleton<Counted> {
  public:
    static inline int constructed = 0;
    static inline int inits = 0;
    static inline Counted* seenInsideInit = nullptr;

    int serial = ++constructed;
    void Init() override {
        ++inits;
        seenInsideInit = GetInstance();  // must not build a second instance
    }
};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Counted::DestroyInstance();
        Counted::constructed = Counted::inits = 0;
        Counted::seenInsideInit = nullptr;
    }
    void TearDown() override { Counted::DestroyInstance(); }
};

TEST_F(SingletonTest, FirstUseCreatesAndInitialisesOnce) {
    Counted* first = Counted::GetInstance();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Counted::GetInstance(), first);
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(Counted::inits, 1);
}

TEST_F(SingletonTest, GetInstanceInsideInitReturnsInstanceUnderConstruction) {
    Counted* first = Counted::GetInstance();
    EXPECT_EQ(Counted::seenInsideInit, first);
    EXPECT_EQ(Counted::constructed, 1);
}

TEST_F(SingletonTest, DestroyInstanceMakesNextCallBuildAndInitAgain) {
    const int firstSerial = Counted::GetInstance()->serial;
    Counted::DestroyInstance();
    EXPECT_EQ(Counted::constructed, 1) << "nothing is built until the next use";
    EXPECT_NE(Counted::GetInstance()->serial, firstSerial);
    EXPECT_EQ(Counted::inits, 2);
}

}  // namespace
