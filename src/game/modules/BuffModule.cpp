/*
 * Keeps the running boosts in buffs and mirrors the valid ones into the saved record. Each tick
 * counts them down, rebuilds the saved list and combines their values by type. When the zoo loads
 * or the game resumes, CalcOffline goes the other way: it takes the saved list, shortens it by the
 * offline time and copies the result back into buffs. Ticks and resumes do nothing until the first
 * zoo load has set isLoadScene.
 */
#include "game/modules/BuffModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "framework/MessageManager.h"
#include "framework/messages/BroadcastNum.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/PlayerData.h"

namespace {

using Id = GameMessageDefine;

bool IsIncomeBuff(BuffType type) {
    return type == BuffType::RatioCoinInComeAdd || type == BuffType::RatioCoinInComeMul;
}

}  // namespace

void BuffModule::Init() {
    isLoadScene = false;
    calcOffineTick = DateTime::NowTicks();
    subscriptions_.Listen(this, Subscriptions::On<&BuffModule::OnAddBuff>(Id::AddBuff),
                          Subscriptions::On<&BuffModule::OnLoadZooSceneFinished>(Id::LoadZooSceneFinished),
                          Subscriptions::On<&BuffModule::OnCalcOffline>(Id::CalcOffline));
    playerData = GlobalDataManager::GetInstance()->playerData.get();
}

void BuffModule::Release() {
    subscriptions_.Drop();
    buffs.clear();
    playerData = nullptr;
}

void BuffModule::OnAddBuff(const BroadcastNum& msg) {
    const int buffID = msg.currNum;
    // The row is looked up first: an unknown boost throws before anyone hears of it.
    Buff buff;
    buff.Init(buffID);
    buff.CD.Run();

    bool merged = false;
    // Only income boosts of equal type and value are merged; others run side by side. Adding 60
    // seconds to a boost with org 60 and cd 20 left gives org 120 and cd 80, so the share of time
    // left still makes sense.
    if (buff.couldCombine && IsIncomeBuff(buff.buffType)) {
        for (Buff& running : buffs) {
            if (running.couldCombine && running.buffType == buff.buffType &&
                running.buffVal == buff.buffVal) {
                // An expired boost of the same kind comes back to life by the extension.
                running.CD.org += buff.CD.org;
                running.CD.cd += buff.CD.org;
                merged = true;
                break;
            }
        }
    }
    if (!merged) buffs.push_back(buff);
    BroadcastNum::Send(Id::AddBuffSucceed, buffID, 0.0f, BigInteger(0));
}

// The load forces the computation past the interval test. isLoadScene is set after it, so ticking
// starts with the boosts already taken from the record; ticking earlier would overwrite the saved
// list.
void BuffModule::OnLoadZooSceneFinished(Message*) {
    if (CalcOffline(true)) playerData->playerZoo.isLoadingShowOffline = true;
    isLoadScene = true;
}

void BuffModule::OnCalcOffline(Message*) {
    if (!isLoadScene) return;
    if (CalcOffline(false)) MessageManager::GetInstance()->Send(Id::UIMessage_OpenOfflinePage);
}

// Rebuilds the saved list and the combined values from scratch, so an expired boost drops out of
// both without being undone. It stays in buffs, where OnAddBuff can still extend it.
void BuffModule::Tick(int deltaTimeMS) {
    if (!isLoadScene) return;
    PlayerZoo& zoo = playerData->playerZoo;
    zoo.buffList.clear();

    float add = 0.0f;
    float mul = 1.0f;
    // The largest float is the start value for the minimums, so the first boost of a kind replaces
    // it.
    constexpr float kNone = std::numeric_limits<float>::max();
    float visit = kNone;
    float exitEntry = kNone;
    float entryGate = kNone;
    bool hasAdd = false;
    bool hasVisit = false;
    bool hasExitEntry = false;
    bool hasEntryGate = false;

    for (Buff& buff : buffs) {
        buff.Tick(deltaTimeMS);
        if (!buff.IsVaild()) {
            buff.CD.Stop();
            continue;
        }
        buff.CD.Run();
        zoo.buffList.push_back(buff);
        switch (buff.buffType) {
            // Additive boosts sum and multiplying ones multiply: 0.5 and 1.5 add up to 2, while 2
            // and 3 give 6. Of several boosts that set a time the shortest wins, so 3 and 5 give
            // 3.
            case BuffType::RatioCoinInComeAdd:
                add += buff.buffVal;
                hasAdd = true;
                break;
            case BuffType::RatioCoinInComeMul:
                mul *= buff.buffVal;
                break;
            case BuffType::SetVisitCDVal:
                visit = std::min(visit, buff.buffVal);
                hasVisit = true;
                break;
            case BuffType::SetExitEntryCDVal:
                exitEntry = std::min(exitEntry, buff.buffVal);
                hasExitEntry = true;
                break;
            case BuffType::SetEntryGateCDVal:
                entryGate = std::min(entryGate, buff.buffVal);
                hasEntryGate = true;
                break;
            default:
                throw std::runtime_error(fmt::format("没有这个buff类型{0}", static_cast<int>(buff.buffType)));
        }
    }

    buffRatioCoinInComeAdd = add;
    buffRatioCoinInComeMul = mul;
    buffVisitCDVal = visit;
    buffExitEntryCDVal = exitEntry;
    buffEntryGateCDVal = entryGate;
    // Where no boost of a kind runs, the record gets 1 for the ratios and -1 for the times. The
    // module's own fields keep the bare start values instead, 0 for the sum and the largest float
    // for the times.
    zoo.buffRatioCoinInComeAdd = hasAdd ? add : 1.0f;
    zoo.buffRatioCoinInComeMul = mul;
    zoo.buffVisitCDVal = hasVisit ? visit : -1.0f;
    zoo.buffExitEntryCDVal = hasExitEntry ? exitEntry : -1.0f;
    zoo.buffEntryGateCDVal = hasEntryGate ? entryGate : -1.0f;
}

bool BuffModule::CalcOffline(bool forceCalc) {
    const int64_t now = DateTime::NowTicks();
    // The interval is measured from the last computation that found offline time, or from Init;
    // the early returns below do not move it.
    if (!forceCalc && now - calcOffineTick < MinCalcOfflineIntervalTicks) return false;

    playerData = GlobalDataManager::GetInstance()->playerData.get();
    PlayerZoo& zoo = playerData->playerZoo;
    if (zoo.isGuide) return false;

    // From here on the saved list is the truth, and expired boosts still held in buffs are gone
    // even if no offline time is found.
    buffs = zoo.buffList;
    // A log-out already counted (the zoo loaded again without the game going away since) brings
    // no offline time: that time was spent playing.
    const double offline = zoo.lastLogoutTime < offlineCountedTick_ ? 0.0 : PlayerData::GetOfflineSecond();
    if (offline <= 0.0) return false;
    offlineSecond = offline;

    removeBuffList.clear();
    zoo.offlineBuffList.clear();
    for (size_t i = 0; i < zoo.buffList.size(); ++i) {
        Buff& buff = zoo.buffList[i];
        if (IsIncomeBuff(buff.buffType)) {
            // Only the part of the absence the boost covered counts for earnings. With 100 seconds
            // left and 30 offline the overlap is 30 and 70 remain; with 20 left the overlap is 20
            // and the boost is marked for removal.
            const double overlap = std::min(buff.CD.cd, offline);
            if (overlap > 0.0) {
                Buff during;
                during.Init(buff.buffID, overlap);
                zoo.offlineBuffList.push_back(during);
            }
        }
        buff.CD.cd -= offline;
        if (buff.CD.cd <= 0.0) removeBuffList.push_back(static_cast<int>(i));
    }
    // Erased from the back, so the indexes still to come stay right: for 1 and 3, erasing 1 first
    // would shift the boost at 3 to 2.
    for (auto it = removeBuffList.rbegin(); it != removeBuffList.rend(); ++it)
        zoo.buffList.erase(zoo.buffList.begin() + *it);

    calcOffineTick = now;
    offlineCountedTick_ = now;
    // The copy taken above still has the old times, so the shortened list replaces it.
    buffs = zoo.buffList;
    return true;
}
