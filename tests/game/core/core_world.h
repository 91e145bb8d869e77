// A headless world for the core tests: virtual clock, the given preference store (in memory by
// default) bound to PlayerPrefsManager, the default systems, and the core types registered.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/preference_store.h"
#include "engine/core/world.h"

namespace game::testing {

std::filesystem::path AssetsDir();

class CoreWorld {
  public:
    explicit CoreWorld(std::filesystem::path dataDir,
                       std::unique_ptr<engine::PreferenceStore> prefs = nullptr, uint64_t seed = 1);
    ~CoreWorld();
    CoreWorld(const CoreWorld&) = delete;
    CoreWorld& operator=(const CoreWorld&) = delete;

    engine::World& operator*() { return *world_; }
    engine::World* operator->() { return world_.get(); }

  private:
    std::unique_ptr<engine::World> world_;
};

}  // namespace game::testing
