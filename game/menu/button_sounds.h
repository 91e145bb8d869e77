// The menu's sounds go through the shared AudioManager. A menu scene started on its own (a
// designer opening it directly) has no sound service, and stays silent instead of failing.
#pragma once

namespace game {

void PlayButtonClick();
void PlayTypingSound();

}  // namespace game
