// One problem found while loading a data file, located precisely enough to fix it by hand:
// "assets/scenes/Menu.scene.json: Canvas/Play: Button.onClick[0].method: no operation ...".
#pragma once

#include <string>
#include <vector>

namespace engine {

struct LoadError {
    std::string file;    // as shown to people: "assets/scenes/Menu.scene.json" (":12" for a line)
    std::string object;  // object path inside the file, empty for file-level problems
    std::string field;   // "Type.field[0].sub", "Type" or empty
    std::string message;

    std::string Text() const;
};

std::string JoinErrors(const std::vector<LoadError>& errors);

}  // namespace engine
