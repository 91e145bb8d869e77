/*
 * ShowInformation replaces the previous message whole, so several notices must be joined into one
 * string first, as CanvasHandler does.
 */
#include "game/menu/info_dialoge.h"

#include <utility>

namespace game {

void InfoDialoge::Reflect(engine::TypeBuilder<InfoDialoge>& t) {
    t.Field("infoText", &InfoDialoge::infoText);
    t.Method("ShowInformation", &InfoDialoge::ShowInformation);
}

void InfoDialoge::ShowInformation(std::string msg) {
    infoText->text = std::move(msg);
}

}  // namespace game
