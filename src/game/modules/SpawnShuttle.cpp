/*
 * Fills a pooled message with the shuttle's riders and prints it as text.
 */
#include "game/modules/SpawnShuttle.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

SpawnShuttle::SpawnShuttle() {
    messageID = GameMessageDefine::SpawnShuttle;
}

void SpawnShuttle::Init(const std::vector<ShuttleVisitor>& visitors) {
    // assign replaces what an earlier use of this pooled object left behind, so no old riders
    // stay.
    shuttleVisitorList.assign(visitors.begin(), visitors.end());
}

SpawnShuttle* SpawnShuttle::Send(const std::vector<ShuttleVisitor>& visitors) {
    return SendNew(visitors);
}

std::string SpawnShuttle::ToString() const {
    std::string riders;
    for (const ShuttleVisitor& v : shuttleVisitorList)
        riders += fmt::format("{}{}:{}", riders.empty() ? "" : ", ", v.entityID,
                              static_cast<int>(v.entityFuncType));
    // Each rider prints as entityID:entityFuncType, separated by commas.
    return fmt::format("SpawnShuttle shuttleVisitorList=[{0}]", riders);
}
