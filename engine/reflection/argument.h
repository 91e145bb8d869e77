// The one optional argument of a reflected operation, as written in scene data or typed by the
// automation runner: nothing, a number, a bool, a string (also enum names) or an object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ref.h"

namespace engine {

class Object;
class ReferenceResolver;
struct MethodInfo;

class Argument {
  public:
    enum class Kind { None, Int, Float, Bool, String, Object };

    Argument() = default;
    Argument(int value) : value_(int64_t{value}) {}
    Argument(int64_t value) : value_(value) {}
    Argument(float value) : value_(double{value}) {}
    Argument(double value) : value_(value) {}
    Argument(bool value) : value_(value) {}
    Argument(std::string value) : value_(std::move(value)) {}
    Argument(const char* value) : value_(std::string(value)) {}
    Argument(Ref<Object> object) : value_(std::move(object)) {}

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    // Each throws SetupError when the argument cannot be read as asked; numbers convert
    // between int and float when no precision is lost.
    int64_t AsInt() const;
    double AsFloat() const;
    bool AsBool() const;
    const std::string& AsString() const;
    Object* AsObject() const;  // nullptr for a null (None) argument
    std::string ToText() const;

  private:
    std::variant<std::monostate, int64_t, double, bool, std::string, Ref<Object>> value_;
};

// Builds the argument a method's parameter takes from scene JSON or from text, resolving object
// paths through refs. Fails with *error when it does not fit (an enum name that is not a value,
// "0.4" for an int, an unknown object).
bool ArgumentFromJson(const MethodInfo& method, const nlohmann::json& value,
                      const ReferenceResolver* refs, Argument* out, std::string* error);
bool ArgumentFromText(const MethodInfo& method, std::string_view text,
                      const ReferenceResolver* refs, Argument* out, std::string* error);
// How messages describe what the method's parameter takes ("a value of Weapon").
std::string ParameterName(const MethodInfo& method);
// Empty when the argument fits the method's parameter, otherwise why not.
std::string CheckArgument(const MethodInfo& method, const Argument& argument);

}  // namespace engine
