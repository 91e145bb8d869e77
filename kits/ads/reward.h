// What a rewarded ad says the viewer earned. The amount and type come from the ad unit's set-up.
#pragma once

#include <string>

namespace kits {

struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace kits
