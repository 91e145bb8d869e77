#include "engine/core/component_type.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Log lines read better with the bare class name ("Runner", not "game::(anonymous
    // namespace)::Runner"); template names keep their qualifiers.
    if (name.find('<') == std::string::npos) {
        const size_t colons = name.rfind("::");
        if (colons != std::string::npos) name.erase(0, colons + 2);
    }
    return name;
}

}  // namespace engine
