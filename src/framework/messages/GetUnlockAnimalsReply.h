#pragma once
#include <string>
#include <vector>

#include "framework/messages/PooledMessage.h"

class Animal;

// The unlocked animals; the list belongs to the animal module.
class GetUnlockAnimalsReply : public PooledMessage<GetUnlockAnimalsReply> {
  public:
    const std::vector<Animal>* animals = nullptr;

    GetUnlockAnimalsReply();
    void Init(const std::vector<Animal>* animals);
    static GetUnlockAnimalsReply* Send(const std::vector<Animal>* animals);
    std::string ToString() const override;
};
