// Settings every ad request of the run carries: the devices that only ever get test ads, and
// whether the content must be treated as directed at children (left unspecified unless set).
#pragma once

#include <string>
#include <vector>

namespace kits {

enum class TagForChildDirectedTreatment { Unspecified, False, True };

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    TagForChildDirectedTreatment tagForChildDirectedTreatment =
        TagForChildDirectedTreatment::Unspecified;
};

}  // namespace kits
