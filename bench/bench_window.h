// The window a drawing benchmark measures: vsync off, no sound. Under Xvfb without a display it
// still opens; where it cannot, the benchmark is skipped with the reason.
#pragma once

#include <memory>

#include <benchmark/benchmark.h>

#include "frontend/frontend.h"

namespace bench {

inline std::unique_ptr<frontend::Frontend> OpenBenchWindow(benchmark::State& state,
                                                           std::string assetsDir) {
    frontend::FrontendOptions options;
    options.assetsDir = std::move(assetsDir);
    options.window.vsync = false;
    options.sound = false;
    std::string error;
    std::unique_ptr<frontend::Frontend> window = frontend::Frontend::Open(options, &error);
    if (!window) state.SkipWithError(("no window: " + error).c_str());
    return window;
}

}  // namespace bench
