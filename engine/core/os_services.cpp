/*
 * Judges an address by its text alone before the platform's OpenValidatedURL sees it, and passes a
 * quit request first to the installed handler, then to OnQuit.
 */
#include "engine/core/os_services.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Only the characters of text are lowered, so prefix must be given in lower case.
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    // Spaces, control characters and quotes have no place in an address we hand to the system.
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>') return false;
    }
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(url, scheme)) {
            std::string_view rest = url.substr(scheme.size());
            const size_t hostEnd = rest.find_first_of("/?#");
            return !rest.substr(0, hostEnd).empty();
        }
    }
    // "mailto:" is 7 characters long, so at least one more has to follow.
    return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool OsServices::OpenURL(std::string url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("OpenURL refused \"{}\": only http, https and mailto addresses are opened", url);
        return false;
    }
    OpenValidatedURL(url);
    return true;
}

void OsServices::Quit() {
    if (quitHandler_) quitHandler_();
    OnQuit();
}

}  // namespace engine
