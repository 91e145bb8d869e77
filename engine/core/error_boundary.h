// Runs one unit of game code (a hook, a routine step, a scheduled or event call) so that a
// set-up error or any exception is logged and the caller carries on with the next unit.
#pragma once

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

// `where` is only called when something went wrong, so the happy path builds no text.
template <class F, class Where>
bool RunGuarded(F&& body, Where&& where) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        LogError("{}: {}", where(), e.what());
    } catch (...) {
        LogError("{}: unknown exception", where());
    }
    return false;
}

}  // namespace engine
