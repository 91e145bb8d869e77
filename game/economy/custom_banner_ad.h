// The house banner that promotes the studio's other games: one picture per game, one of them on
// show at a time, picked at random. Its button opens the shown game's store page and reports the
// game's name to analytics, then picks again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "game/core/game_settings.h"

namespace game {

class CustomBannerAd : public engine::Component {
  public:
    // The promoted games' names, parallel to `ads`.
    std::vector<std::string> adsName;
    // One banner picture per promoted game.
    std::vector<engine::Ref<engine::Object>> ads;
    // The index of the banner on show.
    int value = 0;

    static void Reflect(engine::TypeBuilder<CustomBannerAd>& t);

    void Awake() override;
    void OnEnable() override;

    // Each promoted game's button passes that game's application identifier.
    void DownloadButton(const std::string& bundleID);

  private:
    void ShowRandomBanner();

    GameSettings settings_;
};

}  // namespace game
