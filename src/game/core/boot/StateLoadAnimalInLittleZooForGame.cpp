/*
 * Places the zoo's animals on entry, sends the message that the scene is loaded, and leaves the
 * rest to Tick. Tick runs the wait down, closes the loading page and stops the machine, once only,
 * guarded by isClosed. The record's enclosures decide what is placed, with the config table giving
 * each enclosure's animals and wander offset.
 */
#include "game/core/boot/StateLoadAnimalInLittleZooForGame.h"

#include "config/buildupConfig.h"
#include "engine/core/Time.h"
#include "framework/FSMMachine.h"
#include "framework/MessageManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/Presentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/LittleZooModule.h"

namespace {

// Throws for an id the table lacks, so a record that names an unknown enclosure ends the load with
// an exception.
const Config::buildupCell& Row(int littleZooID) {
    const Config::buildupCell* row = Config::buildupConfig::getInstace().getCell(littleZooID);
    if (row == nullptr) throw std::out_of_range("enclosure table has no " + std::to_string(littleZooID));
    return *row;
}

}  // namespace

void StateLoadAnimalInLittleZooForGame::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    isSendFinished = false;
    isClosed = false;
    // Must not be null here, since LoadAnimalInLittleZoo reads the record without a check.
    playerData = GlobalDataManager::GetInstance()->playerData.get();
    waitCD = std::make_unique<IntCD>(kWaitMs);
    // The wait starts only when LoadAnimalInLittleZoo calls Run, after the animals are placed.
    waitCD->Stop();
    LoadAnimalInLittleZoo();
    SendLoadFinised();
}

void StateLoadAnimalInLittleZooForGame::LoadAnimalInLittleZoo() {
    PlayerZoo& zoo = playerData->playerZoo;
    // The first enclosure's first animal belongs to every zoo: it is placed whenever it is not
    // owned, whichever run made the record (a first launch closed at once, a record set aside).
    int firstZooID = -1;
    int firstAnimalID = -1;
    if (!zoo.littleZooModuleDatas.empty()) {
        const Config::buildupCell& first = Row(zoo.littleZooModuleDatas.front().littleZooID);
        // An enclosure whose row lists no animals has no first one, and front() may not be called
        // on it.
        if (!first.animalid.empty() &&
            zoo.playerAnimal.getPlayerAnimalCell(first.animalid.front()).animalState !=
                AnimalState::AlreadyOpen) {
            firstZooID = zoo.littleZooModuleDatas.front().littleZooID;
            firstAnimalID = first.animalid.front();
        }
    }
    for (const LittleZooModuleData& entry : zoo.littleZooModuleDatas) {
        const Config::buildupCell& row = Row(entry.littleZooID);
        for (int animalID : row.animalid) {
            // The loop skips an unowned first animal, which is why it is placed separately below.
            // If the first row lists 1, 2 and 3 and only 2 is owned, the loop loads 2 and the step
            // below loads 1; if 1 is owned, firstAnimalID stays -1 and nothing is added.
            if (zoo.playerAnimal.getPlayerAnimalCell(animalID).animalState == AnimalState::AlreadyOpen)
                LittleZooModule::LoadAnimal(entry.littleZooID, animalID, 0.0f, row.animalwanderoffset);
        }
    }
    // Both ids are set together, so testing one is enough.
    if (firstAnimalID != -1) {
        LittleZooModule::LoadAnimal(firstZooID, firstAnimalID, 0.0f, Row(firstZooID).animalwanderoffset);
        if (playerData->isFirst) Presentation::Current().SendEvent("first_start_loading");
    }
    Presentation::Current().SendEvent("start_loading",
                                      {{"time_to_launch", engine::Time::realtimeSinceStartup()}});
    Presentation::Current().AddLoadingProgress(1.0f);
    waitCD->Run();
}

void StateLoadAnimalInLittleZooForGame::SendLoadFinised() {
    MessageManager::GetInstance()->Send(GameMessageDefine::LoadZooSceneFinished);
    isSendFinished = true;
}

void StateLoadAnimalInLittleZooForGame::Tick(int deltaTimeMS) {
    // The wait counts only after the finished message has gone out.
    if (!isSendFinished || isClosed) return;
    waitCD->Tick(deltaTimeMS);
    if (waitCD->IsRunning() && waitCD->IsFinish()) {
        isClosed = true;
        Presentation::Current().ClosePage("UILoading");
        fsmCtr->Stop();
    }
}

void StateLoadAnimalInLittleZooForGame::Leave() {
    FSMState::Leave();
    Presentation::Current().ShowPage("UIMainPage");
}
