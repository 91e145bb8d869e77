// An animation controller's state as the game drives it: named parameters, the state it was
// told to play, and the head look-at target. The frontend reads it to pose models.
//
// Triggers are one-frame signals: one set during frame N can be read for the rest of frame N
// and during frame N + 1, and is gone after that. Reading it consumes it: it still reads as set
// for the rest of the frame in which it was first read, then it is gone. ResetTrigger clears
// it at once.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class Animator : public Component {
  public:
    std::string controller;  // which controller asset the frontend poses the model with

    static void Reflect(TypeBuilder<Animator>& t);

    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    bool GetTrigger(std::string_view name);

    void SetBool(std::string name, bool value) { bools_[std::move(name)] = value; }
    bool GetBool(std::string_view name) const { return Read(bools_, name); }
    void SetFloat(std::string name, float value) { floats_[std::move(name)] = value; }
    float GetFloat(std::string_view name) const { return Read(floats_, name); }
    void SetInteger(std::string name, int value) { integers_[std::move(name)] = value; }
    int GetInteger(std::string_view name) const { return Read(integers_, name); }

    // Records the state to show; there is no state machine behind it.
    void Play(std::string stateName) { currentState_ = std::move(stateName); }
    const std::string& GetCurrentStateName() const { return currentState_; }

    void SetLookAtWeight(float weight) { lookAtWeight_ = weight; }
    float GetLookAtWeight() const { return lookAtWeight_; }
    void SetLookAtPosition(glm::vec3 position) { lookAtPosition_ = position; }
    glm::vec3 GetLookAtPosition() const { return lookAtPosition_; }

  private:
    struct TriggerState {
        int setFrame = 0;
        int readFrame = -1;
    };

    template <class Map>
    static typename Map::mapped_type Read(const Map& map, std::string_view name) {
        auto it = map.find(name);
        return it == map.end() ? typename Map::mapped_type{} : it->second;
    }
    int Frame() const;

    std::map<std::string, TriggerState, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
    std::string currentState_;
    float lookAtWeight_ = 0;
    glm::vec3 lookAtPosition_{0, 0, 0};
};

}  // namespace engine
