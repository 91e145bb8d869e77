// How a key looks on a button's hint: short and familiar ("LMB", "Shift", "1") rather than the
// input model's names ("Mouse0", "LeftShift", "Alpha1").
#pragma once

#include <string>
#include <string_view>

namespace kits {

// Names the input model does not know are shown as written.
std::string KeyHintName(std::string_view keyName);

}  // namespace kits
