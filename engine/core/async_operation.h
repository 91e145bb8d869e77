// Progress of a request that completes over several frames (scene loading, downloads).
#pragma once

#include <string>

namespace engine {

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    // A scene load holds at 0.9 progress while this is false.
    bool allowSceneActivation = true;
    // Set when the request failed (done without its result); says why in a line.
    std::string error;
};

}  // namespace engine
