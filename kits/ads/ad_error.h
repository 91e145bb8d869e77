// Why an ad could not load or show: a code for programs and a message for the log.
#pragma once

#include <string>

namespace kits {

struct AdError {
    enum Code { InternalError = 0, InvalidRequest = 1, NoFill = 3, NotReady = 4, AlreadyShown = 5 };

    int code = InternalError;
    std::string message;

    const std::string& GetMessage() const { return message; }
};

}  // namespace kits
