/*
 * Moves the tutorial on when the zoo's entities report events. Each hook fetches the running
 * guide, compares its step with the one the event belongs to, and leaves it alone when they do not
 * match.
 */
#include "game/core/loop/ZooGuide.h"

#include "game/Presentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"

ZooGuide* ZooGuide::Running() {
    GlobalDataManager* data = GlobalDataManager::GetInstanceIfAny();
    // Looks only at a record the hub already holds; asking for the guide does not load one.
    if (data == nullptr || data->playerData == nullptr || !data->playerData->playerZoo.isGuide)
        return nullptr;
    return Presentation::Current().Guide();
}

void ZooGuide::OnGroundCarParked(EntityMovable* car) {
    ZooGuide* guide = Running();
    if (guide == nullptr || guide->procedure() != kWaitCarParked) return;
    guide->ShowAgain();
    guide->set_entity(car);
}

void ZooGuide::OnGroundVisitorSetOff(EntityMovable* visitor) {
    ZooGuide* guide = Running();
    // The number turns to 1 with the first visitor taken, so later visitors at this step do not
    // replace the followed one.
    if (guide == nullptr || guide->procedure() != kFollowVisitor || guide->number() != 0) return;
    guide->set_entity(visitor);
    guide->set_number(1);
}

void ZooGuide::OnVisitorAtQueueHead() {
    ZooGuide* guide = Running();
    if (guide == nullptr) return;
    if (guide->procedure() == kFollowVisitor) {
        guide->set_procedure(kWaitQueueHead);
        guide->OnClickDialogBoxButton();
    } else if (guide->procedure() == kWaitQueueHead) {
        guide->ShowAgain();
    }
}

void ZooGuide::OnCheckInFinished() {
    ZooGuide* guide = Running();
    if (guide == nullptr) return;
    if (guide->procedure() == kWaitCheckIn) {
        guide->ShowAgain();
    } else if (guide->procedure() <= kCheckInShown) {
        // A check-in may end before the tutorial waits for it: from any step up to 14 the guide
        // jumps to 15 and advances from there. From 16 on neither branch applies, so later
        // check-ins change nothing.
        guide->set_procedure(kWaitCheckIn);
        guide->OnClickDialogBoxButton();
    }
}

void ZooGuide::OnVisitorSeated() {
    ZooGuide* guide = Running();
    if (guide == nullptr) return;
    if (guide->procedure() == kWaitSeated) {
        guide->ShowAgain();
    } else if (guide->procedure() == kCheckInDone) {
        guide->set_procedure(kWaitSeated);
        guide->OnClickDialogBoxButton();
    }
}
