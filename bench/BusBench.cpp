// Throughput and allocations of the message bus against a plain std::function bus. This file also
// holds the bench binary's allocation count; other bench files read it with BenchAllocationCount().
#include <benchmark/benchmark.h>

#include <gmp.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "AllocationCount.h"
#include "framework/Message.h"
#include "framework/MessageManager.h"
#include "framework/messages/MessageInt.h"

// --- allocation count for the whole bench binary ----------------------------
// operator new is replaced by tests/AllocationCount.cpp; the big-number library allocates with
// malloc, not operator new, so its allocations are counted here.

namespace {
// Out of memory ends the run there, as the library's own allocator does (no exception through C).
void* CountedGmpAlloc(std::size_t size) {
    testsupport::CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();
}
void* CountedGmpRealloc(void* p, std::size_t, std::size_t size) {
    testsupport::CountAllocation();
    if (void* q = std::realloc(p, size ? size : 1)) return q;
    std::abort();
}
void GmpFree(void* p, std::size_t) {
    std::free(p);
}
// Set before main, ahead of the first big number the benchmarks make.
const bool gGmpCounted = [] {
    mp_set_memory_functions(CountedGmpAlloc, CountedGmpRealloc, GmpFree);
    return true;
}();
}  // namespace

// Other benchmarks in this binary read the count through this function (the big-number
// library's allocations included).
std::uint64_t BenchAllocationCount() {
    return testsupport::ProcessAllocations();
}

namespace {

constexpr int kBusBenchId = 10021;

struct Listener {
    std::int64_t sum = 0;
    void On(Message* m) { sum += static_cast<MessageInt*>(m)->val; }
};

void Report(benchmark::State& state, std::uint64_t allocations, std::int64_t batch) {
    const double messages = static_cast<double>(state.iterations()) * static_cast<double>(batch);
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["allocs_per_msg"] = benchmark::Counter(static_cast<double>(allocations) / messages);
}

// The game's bus: pooled messages, pooled handler records, three handlers on one id.
void BM_BusSendDrain(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    MessageManager::DestroyInstance();
    MessageManager* bus = MessageManager::GetInstance();
    Listener listeners[3];
    for (Listener& l : listeners)
        bus->Regist(kBusBenchId, MessageHandler::Of<&Listener::On>(&l));
    // Warm-up: fills the pool and sizes the queue.
    for (int i = 0; i < batch; ++i)
        MessageInt::Send(kBusBenchId, i);
    bus->Tick();

    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            MessageInt::Send(kBusBenchId, i);
        bus->Tick();
    }
    const std::uint64_t allocations = BenchAllocationCount() - before;
    for (Listener& l : listeners)
        benchmark::DoNotOptimize(l.sum);
    Report(state, allocations, batch);
    MessageManager::DestroyInstance();
}
BENCHMARK(BM_BusSendDrain)->Arg(16)->Arg(256);

// The same work through a plain bus: a std::function per handler and a new message per send.
struct NaiveMessage {
    virtual ~NaiveMessage() = default;
    int messageID = 0;
};
struct NaiveMessageInt : NaiveMessage {
    int val = 0;
};

class NaiveBus {
  public:
    void Regist(int id, std::function<void(const NaiveMessage&)> handler) {
        handlers_[id].push_back(std::move(handler));
    }
    void Send(std::unique_ptr<NaiveMessage> msg) { queue_.push_back(std::move(msg)); }
    void Tick() {
        while (!queue_.empty()) {
            std::unique_ptr<NaiveMessage> msg = std::move(queue_.front());
            queue_.pop_front();
            auto it = handlers_.find(msg->messageID);
            if (it == handlers_.end()) continue;
            for (std::size_t i = 0; i < it->second.size(); ++i)
                it->second[i](*msg);
        }
    }

  private:
    std::deque<std::unique_ptr<NaiveMessage>> queue_;
    std::unordered_map<int, std::vector<std::function<void(const NaiveMessage&)>>> handlers_;
};

void BM_NaiveBusSendDrain(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    NaiveBus bus;
    std::int64_t sums[3] = {0, 0, 0};
    for (std::int64_t& s : sums)
        bus.Regist(kBusBenchId,
                   [&s](const NaiveMessage& m) { s += static_cast<const NaiveMessageInt&>(m).val; });
    auto send = [&bus](int val) {
        auto m = std::make_unique<NaiveMessageInt>();
        m->messageID = kBusBenchId;
        m->val = val;
        bus.Send(std::move(m));
    };
    for (int i = 0; i < batch; ++i)
        send(i);
    bus.Tick();

    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            send(i);
        bus.Tick();
    }
    const std::uint64_t allocations = BenchAllocationCount() - before;
    for (std::int64_t s : sums)
        benchmark::DoNotOptimize(s);
    Report(state, allocations, batch);
}
BENCHMARK(BM_NaiveBusSendDrain)->Arg(16)->Arg(256);

}  // namespace
