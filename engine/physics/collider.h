// Base of the volumes the physics queries and contact callbacks work with.
#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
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
    // Never moves: level geometry that navigation meshes are built from.
    bool isStatic = false;
    int layer = 0;  // 0 Default, 1 Environment

    ~Collider() override;

    // The collider's volume in world space, from the object's position, rotation and scale.
    virtual Shape WorldShape() const = 0;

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
    size_t slot_ = 0;         // index in the system's collider list while registered
    uint64_t contactId_ = 0;  // new on every enable, so a re-enabled collider is a new contact
};

}  // namespace engine
