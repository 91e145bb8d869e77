/*
 * Forwards a behaviour's requests through its object to the world or the world's scheduler, often
 * passing *this as the owner so that work can be stopped per component. object_ and type_ start
 * null and are not set here; apart from Describe and SetEnabled, methods use them unchecked and so
 * need an attached component.
 */
#include "engine/core/component.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

const std::string& Component::GetTypeName() const {
    return type_->name;
}

std::string Component::Describe() const {
    return fmt::format("{}: {}", object_ ? object_->GetPath() : std::string("?"),
                       type_ ? type_->name : std::string("?"));
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before Refresh, which receives only the component and would otherwise see the old
    // flag. Without an object, only the flag changes.
    enabled_ = enabled;
    if (object_) GetWorld().Refresh(*this);
}

bool Component::CompareTag(std::string_view tag) const {
    return object_->CompareTag(tag);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return GetWorld().StartCoroutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    GetWorld().StopCoroutine(handle);
}

void Component::StopAllCoroutines() {
    GetWorld().StopAllCoroutines(*this);
}

ScheduleHandle Component::Invoke(std::function<void()> call, float delaySeconds, std::string name) {
    // The -1 stands where InvokeRepeating passes its interval, which that method raises to at
    // least 0.
    return GetWorld().Invoke(*this, std::move(call), delaySeconds, -1, std::move(name));
}

ScheduleHandle Component::InvokeRepeating(std::function<void()> call, float delaySeconds,
                                          float interval, std::string name) {
    if (interval <= 0) {
        // Logged before the value is replaced, so an interval of -2 is reported as -2 although 0
        // is used.
        LogWarning("{}: InvokeRepeating with interval {} runs every frame", Describe(), interval);
        interval = 0;
    }
    return GetWorld().Invoke(*this, std::move(call), delaySeconds, interval, std::move(name));
}

void Component::CancelInvoke() {
    GetWorld().GetScheduler().CancelAll(*this);
}

void Component::CancelInvoke(std::string_view name) {
    GetWorld().GetScheduler().Cancel(*this, name);
}

void Component::CancelInvoke(ScheduleHandle handle) {
    // The handle alone selects the call; unlike the overloads above, this component is not passed
    // on.
    GetWorld().GetScheduler().Cancel(handle);
}

bool Component::IsInvoking(std::string_view name) const {
    return GetWorld().GetScheduler().IsScheduled(*this, name);
}

bool Component::IsInvoking() const {
    return GetWorld().GetScheduler().IsScheduled(*this, {});
}

void Component::Destroy(Object& object, float delay) const {
    GetWorld().Destroy(object, delay);
}

void Component::Destroy(Component& component, float delay) const {
    GetWorld().Destroy(component, delay);
}

}  // namespace engine
