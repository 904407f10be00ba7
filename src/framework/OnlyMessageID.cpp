/*
 * Writes the message id as text, such as OnlyMessageID messageID=7 for id 7.
 */
#include "framework/OnlyMessageID.h"

#include <fmt/format.h>

std::string OnlyMessageID::ToString() const {
    return fmt::format("OnlyMessageID messageID={0}", messageID);
}
