/*
 * Formats load problems for people: one error's non-empty parts are joined with ": ", and a list
 * of errors becomes one line of text per error.
 */
#include "engine/scene/load_error.h"

namespace engine {

std::string LoadError::Text() const {
    std::string text = file;
    for (const std::string* part : {&object, &field, &message}) {
        if (part->empty()) continue;
        if (!text.empty()) text += ": ";
        text += *part;
    }
    return text;
}

std::string JoinErrors(const std::vector<LoadError>& errors) {
    std::string text;
    for (const LoadError& e : errors) {
        if (!text.empty()) text += '\n';
        text += e.Text();
    }
    return text;
}

}  // namespace engine
