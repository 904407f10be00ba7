/*
 * Answers each request for unlocked animals by rebuilding a fixed list and sending a pointer to
 * it.
 */
#include "game/modules/AnimalModule.h"

#include "framework/MessageManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/GetUnlockAnimalsReply.h"

void AnimalModule::Init() {
    subscriptions_.Listen(
        this, Subscriptions::On<&AnimalModule::OnGetUnlockAnimals>(GameMessageDefine::GetUnlockAnimals));
    unLockAnimals.clear();
}

void AnimalModule::Release() {
    subscriptions_.Drop();
    unLockAnimals.clear();
}

void AnimalModule::OnGetUnlockAnimals(Message*) {
    // The same ten animals whatever the saved record holds.
    unLockAnimals.clear();
    // The ids run 10101, 10201 and so on to 11001, each at level 1 with part number 0.
    for (int k = 0; k < UnlockedAnimalCount; ++k)
        unLockAnimals.emplace_back(FirstAnimalID + AnimalIDStep * k, 1, 0);
    // The receiver gets the module's own vector, which the next request or Release empties.
    GetUnlockAnimalsReply::Send(&unLockAnimals);
}
