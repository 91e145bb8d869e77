// Test components that write every lifecycle call into a shared journal, as "Name.Hook".
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class HookRecorder : public Component {
  public:
    Journal* journal = nullptr;
    std::string label;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void OnDestroy() override { Write("OnDestroy"); }

  private:
    void Write(const char* hook) {
        if (journal)
            journal->push_back((label.empty() ? GetGameObject().GetName() : label) + "." + hook);
    }
};

// Adds a recorder under lifecycle suspension so that `journal` is set before Awake runs.
inline HookRecorder& AddRecorder(Object& object, Journal& journal) {
    auto hold = object.GetWorld().SuspendLifecycle();
    auto& recorder = object.AddComponent<HookRecorder>();
    recorder.journal = &journal;
    return recorder;
}

inline std::vector<std::string> Only(const Journal& journal, const std::string& hook) {
    std::vector<std::string> lines;
    for (const auto& line : journal) {
        if (line.size() > hook.size() &&
            line.compare(line.size() - hook.size(), hook.size(), hook) == 0 &&
            line[line.size() - hook.size() - 1] == '.') {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace engine::testing
