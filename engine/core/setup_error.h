// The error a wrongly put-together scene raises where the mistake is used.
#pragma once

#include <stdexcept>

namespace engine {

// A mistake in how a scene is put together (missing reference, bad index). Thrown at the point of
// use and caught by the boundary of the hook, routine step or event call that used it.
struct SetupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
