// What of a string is drawn: control characters (a pasted name can carry any) have no glyph
// and would show as boxes, so they are dropped; line breaks stay, tabs become spaces.
#pragma once

#include <string>
#include <string_view>

namespace frontend {

std::string VisibleText(std::string_view text);

}  // namespace frontend
