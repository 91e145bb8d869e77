// Weak references between scene objects and components. A Ref reads as empty once its target is
// destroyed; using an empty one is a set-up error that the runtime's error boundary catches.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/setup_error.h"

namespace engine {

// Base of Object and Component: owns the life token that Refs observe.
class Trackable {
  public:
    Trackable() : alive_(std::make_shared<bool>(true)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *alive_ = false; }

    const std::shared_ptr<bool>& LifeToken() const { return alive_; }

  protected:
    // Refs read empty from here on, even though the memory lives until the end of the frame.
    void Invalidate() { *alive_ = false; }

  private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), alive_(target ? Token(target) : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    static std::shared_ptr<bool> Token(T* target) {
        return static_cast<const Trackable*>(target)->LifeToken();
    }
    T& Checked() const {
        T* t = Get();
        if (!t) throw SetupError("empty reference");
        return *t;
    }

    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

std::string OutOfRangeMessage(long index, size_t size);

// Checked element access for scene arrays: an index out of range is a set-up error.
template <class V>
auto& At(V& vec, long i) {
    if (i < 0 || static_cast<size_t>(i) >= vec.size())
        throw SetupError(OutOfRangeMessage(i, vec.size()));
    return vec[static_cast<size_t>(i)];
}

}  // namespace engine
