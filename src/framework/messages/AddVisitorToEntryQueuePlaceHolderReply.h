/*
 * Declares a reply that owns its data, including the path text, so a receiver does not depend on
 * the sender's buffers.
 */
#pragma once
#include <string>
#include <string_view>

#include "framework/messages/PooledMessage.h"

// The entry-gate module's answer to a place reservation.
class AddVisitorToEntryQueuePlaceHolderReply : public PooledMessage<AddVisitorToEntryQueuePlaceHolderReply> {
  public:
    bool result = false;
    int entityID = 0;
    // A string although Init takes a view, because the text has to outlast the call.
    std::string pathName;
    int entryID = 0;

    AddVisitorToEntryQueuePlaceHolderReply();
    void Init(bool result, int entityID, std::string_view pathName, int entryID);
    static AddVisitorToEntryQueuePlaceHolderReply* Send(bool result, int entityID, std::string_view pathName,
                                                        int entryID);
    std::string ToString() const override;
};
