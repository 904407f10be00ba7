#include "engine/sdl/FillWorkers.h"

#include <algorithm>

namespace engine {

FillWorkers::~FillWorkers() {
    Stop();
}

int FillWorkers::DefaultParts() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 4 ? static_cast<int>(std::min(4u, cores / 2)) : 1;
}

void FillWorkers::set_parts(int parts) {
    parts = std::clamp(parts, 1, 16);
    if (parts == parts_) return;
    Stop();
    parts_ = parts;
}

void FillWorkers::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_)
        t.join();
    threads_.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
}

void FillWorkers::Run(Job job, void* context) {
    if (parts_ <= 1) {
        job(context, 0, 1);
        return;
    }
    if (threads_.empty()) {
        threads_.reserve(static_cast<size_t>(parts_ - 1));
        for (int part = 1; part < parts_; ++part)
            threads_.emplace_back([this, part, seen = generation_] { Loop(part, seen); });
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = job;
        context_ = context;
        open_ = true;
        ++generation_;
    }
    start_.notify_all();
    job(context, 0, parts_);
    // All the work is taken by now; only threads still at theirs are waited for. Waking a thread
    // on a busy machine can take longer than the whole job.
    std::unique_lock<std::mutex> lock(mutex_);
    open_ = false;
    done_.wait(lock, [this] { return inside_ == 0; });
}

void FillWorkers::Loop(int part, unsigned long long seen) {
    for (;;) {
        Job job = nullptr;
        void* context = nullptr;
        int parts = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            // Too late for this run: it is over or about to be.
            if (!open_) continue;
            ++inside_;
            job = job_;
            context = context_;
            parts = parts_;
        }
        job(context, part, parts);
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            last = --inside_ == 0 && !open_;
        }
        if (last) done_.notify_one();
    }
}

}  // namespace engine
