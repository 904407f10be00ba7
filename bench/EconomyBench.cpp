// Upgrade costs at high levels against the bare GMP operations they need, and the income estimate
// of a full zoo. The costs are recomputed on every page refresh and every payment.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <string>

#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/ticketConfig.h"
#include "engine/services/PlayerPrefs.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/EntryGateModule_Formula.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/PlayerData.h"

namespace {

PlayerZoo& BenchZoo() {
    static PlayerZoo* zoo = [] {
        engine::PlayerPrefs::UseMemoryStore();
        return &GlobalDataManager::GetInstance()->playerData->playerZoo;
    }();
    return *zoo;
}

// The animal whose training costs most: every animal at the level cap, the largest expected level.
struct CostliestAnimal {
    int animalID = 0;
    int expect = 0;
};

CostliestAnimal FindCostliestAnimal() {
    const int cap = Config::globalConfig::getInstace().AnimalLvUpLimit;
    CostliestAnimal best;
    for (const auto& [key, row] : Config::animalupConfig::getInstace().AllData) {
        // The expected level of an animal at the cap, as the training cost computes it.
        const int expect = static_cast<int>(row->Dvalue * static_cast<float>(cap - 1) +
                                            static_cast<float>(row->animallvbase));
        if (expect > best.expect) best = {std::stoi(key), expect};
    }
    return best;
}

// What any cost of this shape has to do in GMP at expected level e: 107^(e-1) and 100^(e-1), the
// products with the curve factor, 100, the row's base and the addition factor, the one big
// division and the final division by 100. Variables are kept across iterations: no allocation.
void BM_BareGmpCost(benchmark::State& state) {
    const unsigned long e = static_cast<unsigned long>(state.range(0));
    mpz_t p, q;
    mpz_inits(p, q, nullptr);
    for (auto _ : state) {
        mpz_ui_pow_ui(p, 107, e - 1);
        mpz_ui_pow_ui(q, 100, e - 1);
        mpz_mul_ui(p, p, 53676);
        mpz_mul_ui(q, q, 100);
        mpz_tdiv_q(p, p, q);
        mpz_mul_ui(p, p, 1);
        mpz_mul_ui(p, p, 98450);
        mpz_tdiv_q_ui(p, p, 100);
        benchmark::DoNotOptimize(p->_mp_d);
    }
    mpz_clears(p, q, nullptr);
}
BENCHMARK(BM_BareGmpCost)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    // The ticket-price cost's expected levels for ticket levels 100, 1000 and 2000 (int(1.4 L)).
    ->Arg(140)
    ->Arg(1400)
    ->Arg(2800)
    ->Apply([](benchmark::internal::Benchmark* b) { b->Arg(FindCostliestAnimal().expect); });

// Enclosure 1001 (lvcoefficient 0): the expected level is the level itself.
void BM_EnclosureVisitCost(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(LittleZooModule_Formula::GetUpGradeConsumption(1001, level));
}
BENCHMARK(BM_EnclosureVisitCost)->Arg(1)->Arg(100)->Arg(1000)->Arg(2000);

void BM_TicketPriceCost(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(EntryGateModule_Formula::GetUpGradeConsumption(level));
    state.counters["expect"] = static_cast<double>(static_cast<int>(static_cast<float>(level) * 1.4f));
}
BENCHMARK(BM_TicketPriceCost)->Arg(1)->Arg(100)->Arg(1000)->Arg(2000);

void BM_AnimalTrainingCost(benchmark::State& state) {
    const CostliestAnimal animal = FindCostliestAnimal();
    PlayerZoo& zoo = BenchZoo();
    LittleAnimal& cell = zoo.playerAnimal.getPlayerAnimalCell(animal.animalID);
    const LittleAnimal saved = cell;
    cell.animalLevel = Config::globalConfig::getInstace().AnimalLvUpLimit;
    if (LittleZooModule_Formula::GetAnimalExpectLevel(animal.animalID) != animal.expect) {
        state.SkipWithError("expected level differs from the bare benchmark's");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LittleZooModule_Formula::GetAnimalUpLevelPriceFormula(animal.animalID));
    state.counters["animal"] = animal.animalID;
    state.counters["expect"] = animal.expect;
    cell = saved;
}
BENCHMARK(BM_AnimalTrainingCost);

// Every enclosure of the table open at level 1000, all eight gates and the car park at 1000.
void BM_LeaveEarnings(benchmark::State& state) {
    PlayerZoo& zoo = BenchZoo();
    const PlayerZoo saved = zoo;
    zoo.littleZooModuleDatas.clear();
    for (const auto& [key, row] : Config::buildupConfig::getInstace().AllData) {
        if (row->buildtype != 3) continue;  // the enclosures, not the car park and gate buildings
        zoo.littleZooModuleDatas.push_back({std::stoi(key), 1000, 1000, 1000});
    }
    zoo.entryGateList.clear();
    for (const auto& [key, row] : Config::ticketConfig::getInstace().AllData)
        zoo.entryGateList.push_back({std::stoi(key), 1000});
    zoo.numEntryGate = static_cast<int>(zoo.entryGateList.size());
    zoo.entryTicketsLevel = 1000;
    zoo.parkingCenterData = {1000, 1000, 1000};
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerDataModule_Formula::LeaveEarnings());
    state.counters["enclosures"] = static_cast<double>(zoo.littleZooModuleDatas.size());
    zoo = saved;
}
BENCHMARK(BM_LeaveEarnings);

}  // namespace
