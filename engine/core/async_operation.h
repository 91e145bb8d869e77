// Progress of a request that completes over several frames (scene loading, downloads).
#pragma once

namespace engine {

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    // A scene load holds at 0.9 progress while this is false.
    bool allowSceneActivation = true;
};

}  // namespace engine
