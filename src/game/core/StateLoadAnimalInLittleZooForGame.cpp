/*
 * Places the animals on entry, announces that the zoo is loaded, and then lets Tick count down a
 * short wait before it closes the loading page and stops the machine. The flags isSendFinished and
 * isClosed bound that wait: Tick does nothing before the first is set or after the second. Leave
 * puts the main page up.
 */
#include "game/core/StateLoadAnimalInLittleZooForGame.h"

#include "config/buildupConfig.h"
#include "engine/Time.h"
#include "framework/FSMMachine.h"
#include "framework/MessageManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/Presentation.h"
#include "game/core/GlobalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/modules/LittleZooModule.h"

namespace {

// An unknown id throws, so callers use the row without a null check.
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
    // The record must exist by now: LoadAnimalInLittleZoo uses this pointer at once.
    playerData = GlobalDataManager::GetInstance()->playerData.get();
    waitCD = std::make_unique<IntCD>(kWaitMs);
    // Held stopped until LoadAnimalInLittleZoo runs it, so placing the animals does not use up the
    // wait.
    waitCD->Stop();
    LoadAnimalInLittleZoo();
    SendLoadFinised();
}

void StateLoadAnimalInLittleZooForGame::LoadAnimalInLittleZoo() {
    PlayerZoo& zoo = playerData->playerZoo;
    // A new game is a record made in this run whose first animal is not placed yet; after the
    // mini-game the same run rebuilds the zoo from what the player owns by then.
    bool newGame = false;
    // The empty check must come first, because front() on an empty vector is undefined.
    if (playerData->isFirst && !zoo.littleZooModuleDatas.empty()) {
        const Config::buildupCell& first = Row(zoo.littleZooModuleDatas.front().littleZooID);
        newGame = !first.animalid.empty() &&
                  zoo.playerAnimal.getPlayerAnimalCell(first.animalid.front()).animalState !=
                      AnimalState::AlreadyOpen;
    }
    if (newGame) {
        const int littleZooID = zoo.littleZooModuleDatas.front().littleZooID;
        const Config::buildupCell& row = Row(littleZooID);
        LittleZooModule::LoadAnimal(littleZooID, row.animalid.front(), 0.0f, row.animalwanderoffset);
        Presentation::Current().SendEvent("first_start_loading");
    } else {
        // If a row lists animals 1 and 2 and only 2 is AlreadyOpen, only 2 is loaded.
        for (const LittleZooModuleData& entry : zoo.littleZooModuleDatas) {
            const Config::buildupCell& row = Row(entry.littleZooID);
            for (int animalID : row.animalid) {
                if (zoo.playerAnimal.getPlayerAnimalCell(animalID).animalState == AnimalState::AlreadyOpen)
                    LittleZooModule::LoadAnimal(entry.littleZooID, animalID, 0.0f, row.animalwanderoffset);
            }
        }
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
    if (!isSendFinished || isClosed) return;
    waitCD->Tick(deltaTimeMS);
    if (waitCD->IsRunning() && waitCD->IsFinish()) {
        // Set before the page closes and the machine stops, so a further Tick returns early and
        // neither happens twice.
        isClosed = true;
        Presentation::Current().ClosePage("UILoading");
        fsmCtr->Stop();
    }
}

void StateLoadAnimalInLittleZooForGame::Leave() {
    FSMState::Leave();
    Presentation::Current().ShowPage("UIMainPage");
}
