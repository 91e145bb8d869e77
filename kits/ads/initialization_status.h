// The ads layer's answer to initialisation: one entry per mediation adapter, in the order the
// adapters are set up, each ready or not.
#pragma once

#include <string>
#include <vector>

namespace kits {

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};

}  // namespace kits
