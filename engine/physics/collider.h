// Base of the volumes the physics queries and contact callbacks work with.
#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/layers.h"
#include "engine/physics/shapes.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class PhysicsSystem;

class Collider : public Component {
  public:
    // A trigger reports OnTriggerEnter / OnTriggerExit and never blocks a character.
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's own space.
    glm::vec3 center{0.0f};
    // The author promises the object never moves (walls, floors, props): it is indexed once when
    // enabled and never looked at again until disabled, and navigation builds from it. Read, as
    // are a static collider's size fields, at the first query or step after it is enabled; a
    // static collider that moves or changes anyway is still found as it was.
    bool isStatic = false;
    // Layer 0..31 (see layers.h) and the layers it makes contacts with: two colliders touch
    // only when each one's mask holds the other's layer.
    int layer = Layers::Default;
    int collisionMask = kAllLayers;

    ~Collider() override;

    // The collider's volume in world space, from the object's position, rotation and scale.
    virtual Shape WorldShape() const = 0;
    // Whether it stays where it is indexed (isStatic, or always for ground).
    virtual bool IsStatic() const { return isStatic; }

    static void Reflect(TypeBuilder<Collider>& t);

  protected:
    // Joining the physics world on enable and leaving it on disable is what makes a collider
    // that is switched off, deactivated or destroyed drop out of contacts without an exit.
    void OnEnable() override;
    void OnDisable() override;

    Frame WorldFrame() const;

  private:
    friend class PhysicsSystem;

    PhysicsSystem* system_ = nullptr;
    uint32_t slot_ = 0;       // index in the system's body list while registered
    uint64_t contactId_ = 0;  // new on every enable, so a re-enabled collider is a new contact
};

}  // namespace engine
