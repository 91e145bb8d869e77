#pragma once

#include <string_view>

namespace engine::nrbf {

// True when the text is well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF. .NET would quietly replace bad sequences; a save file holding them is damaged.
bool IsValidUtf8(std::string_view text);

}  // namespace engine::nrbf
