/*
 * Asks the animator for the joint first and, when there is no animator or it knows no such name,
 * walks the figure's children level by level, so an animated joint wins over a plain object.
 */
#include "kits/controller/socket_lookup.h"

#include <deque>

#include "engine/animation/animator.h"
#include "engine/core/object.h"

namespace kits {

engine::Object* FindSocket(const engine::Object& figure, std::string_view name) {
    if (auto* animator = figure.GetComponentInChildren<engine::Animator>()) {
        if (engine::Object* joint = animator->FindJoint(name)) return joint;
    }
    std::deque<engine::Object*> open(figure.Children().begin(), figure.Children().end());
    while (!open.empty()) {
        engine::Object* object = open.front();
        open.pop_front();
        if (object->GetName() == name) return object;
        open.insert(open.end(), object->Children().begin(), object->Children().end());
    }
    return nullptr;
}

}  // namespace kits
