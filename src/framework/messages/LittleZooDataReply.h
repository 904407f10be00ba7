/*
 * Declares the pooled reply through which an entity gets a pointer to an enclosure.
 */
#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

class LittleZoo;

// The enclosure module answers with the enclosure object.
class LittleZooDataReply : public PooledMessage<LittleZooDataReply> {
  public:
    int entityID = 0;
    // Borrowed, not owned: a raw pointer member deletes nothing when the message goes.
    LittleZoo* littleZoo = nullptr;

    LittleZooDataReply();
    void Init(int entityID, LittleZoo* littleZoo);
    static LittleZooDataReply* Send(int entityID, LittleZoo* littleZoo);
    std::string ToString() const override;
};
