/*
 * Fills a boost from its config row and counts it down; the boost stays valid until its countdown
 * finishes.
 */
#include "game/core/save/Buff.h"

#include <stdexcept>
#include <string>

#include "config/buffConfig.h"

namespace {

const Config::buffCell& Row(int buffID) {
    const Config::buffCell* row = Config::buffConfig::getInstace().getCell(buffID);
    if (row == nullptr) throw std::runtime_error("buff table has no row " + std::to_string(buffID));
    return *row;
}

}  // namespace

void Buff::Init(int id) {
    Init(id, Row(id).time);
}

void Buff::Init(int id, double leftTime) {
    // Looked up before any field is written, so an unknown id throws and leaves the boost
    // unchanged.
    const Config::buffCell& row = Row(id);
    buffID = id;
    buffType = static_cast<BuffType>(row.bufftype);
    CD = DoubleCD(leftTime);
    buffVal = row.multiple;
    couldCombine = row.merge != 0;
}

void Buff::Tick(int deltaTimeMS) {
    CD.Tick(deltaTimeMS);
}

bool Buff::IsVaild() const {
    return !CD.IsFinish();
}
