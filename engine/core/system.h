// A runtime module (input, physics, UI, audio) that the world drives at fixed points of the frame.
#pragma once

namespace engine {

class World;
class Object;
class Component;

class System {
  public:
    virtual ~System() = default;
    // Start of the frame, before fixed steps (input is sampled here).
    virtual void BeginFrame(World& world) {}
    // After each fixed step's FixedUpdate hooks (physics and its callbacks).
    virtual void FixedStep(World& world) {}
    // Last thing in the frame, after destroy queue, preference commit and scene activation.
    virtual void EndFrame(World& world) {}
    // Called while the object still exists (after its components' OnDestroy), once per object
    // of a destroyed tree.
    virtual void OnObjectDestroyed(Object& object) {}
    // Called for each component being destroyed, whether alone or with its object.
    virtual void OnComponentDestroyed(Component& component) {}
};

}  // namespace engine
