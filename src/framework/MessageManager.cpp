/*
 * Turns a bare id into a message by handing it to OnlyMessageID.
 */
#include "framework/MessageManager.h"

#include "framework/OnlyMessageID.h"

void MessageManager::Send(int messageID) {
    OnlyMessageID::Send(messageID);
}
