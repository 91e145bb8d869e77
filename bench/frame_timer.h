// Times world steps one at a time inside a benchmark loop and reports what a frame costs: the
// median (a steady frame, which one stall would drag in a mean) and the allocations per frame.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/core/world.h"

namespace bench {

class FrameTimer {
  public:
    void Step(engine::World& world) {
        const long before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        const auto end = std::chrono::steady_clock::now();
        allocated_ += AllocationCount() - before;
        frames_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }

    // Counters "median_ms" and "allocations_per_frame"; nothing when no frame was timed.
    void Report(benchmark::State& state) {
        if (frames_.empty()) return;
        std::nth_element(frames_.begin(), frames_.begin() + frames_.size() / 2, frames_.end());
        state.counters["median_ms"] = frames_[frames_.size() / 2];
        state.counters["allocations_per_frame"] =
            static_cast<double>(allocated_) / static_cast<double>(frames_.size());
    }

  private:
    std::vector<double> frames_;
    long allocated_ = 0;
};

}  // namespace bench
