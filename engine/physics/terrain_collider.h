#pragma once

#include "engine/physics/collider.h"

namespace engine {

class Terrain;

// Makes the Terrain on the same object solid ground for every query, the contacts and the
// character move. It is always static; after a Rebuild of the terrain the index picks up the
// new heights by itself. Without a Terrain beside it, it is solid nowhere (and says so once).
class TerrainCollider : public Collider {
  public:
    TerrainCollider() { layer = Layers::Environment; }

    // The box the ground fills; only used to place it in the index and for its bounds.
    Shape WorldShape() const override;
    bool IsStatic() const override { return true; }
    // The terrain beside it, or nullptr.
    const Terrain* Ground() const;

    static void Reflect(TypeBuilder<TerrainCollider>& t);

  protected:
    void Awake() override;
};

}  // namespace engine
