/*
 * Sends a request over the message bus, turns each reply into text and compares it with the
 * expected list of animals, first while the module is active and again after its release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MessageManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/GetUnlockAnimalsReply.h"
#include "game/ModuleBusSupport.h"
#include "game/modules/AnimalModule.h"

namespace {

using Id = GameMessageDefine;

TEST(AnimalModuleTest, EveryRequestIsAnsweredWithTheSameTenAnimals) {
    BusLog bus;
    // A reply of the wrong class or without a list becomes "?", so the comparison fails with a
    // readable text instead of reading through a null pointer.
    bus.describe = [](Message* msg) {
        auto* reply = dynamic_cast<GetUnlockAnimalsReply*>(msg);
        if (reply == nullptr || reply->animals == nullptr) return std::string("?");
        std::string text;
        for (const Animal& a : *reply->animals)
            text += a.ToString() + ";";
        return text;
    };
    bus.Listen({Id::GetUnlockAnimalsReply});
    AnimalModule module(1);
    module.Init();

    std::string expected;
    for (int id : {10101, 10201, 10301, 10401, 10501, 10601, 10701, 10801, 10901, 11001})
        expected += "Animal " + std::to_string(id) + ", 1, 0;";
    // The second request shows that answering does not add to the list: the text and the count of
    // 10 stay the same.
    for (int request = 0; request < 2; ++request) {
        MessageManager::GetInstance()->Send(Id::GetUnlockAnimals);
        bus.Drain();
        EXPECT_EQ(bus.Take(), std::vector<std::string>{expected});
    }
    EXPECT_EQ(module.unLockAnimals.size(), 10u);

    module.Release();
    // Release ends the module's listening, so this request gets no reply although the module
    // object still exists.
    MessageManager::GetInstance()->Send(Id::GetUnlockAnimals);
    bus.Drain();
    EXPECT_TRUE(bus.Take().empty());
}

}  // namespace
