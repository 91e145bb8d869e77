/*
 * Turns scene text, scene JSON and stored values into the one argument a reflected method takes,
 * and checks that it fits. The As methods read the held variant and throw SetupError through
 * WrongKind when it cannot be read as asked. ArgumentFromJson first checks the JSON type against
 * the parameter, then hands plain text to ArgumentFromText, so both routes end in the same parser.
 * That parser reports failure with false and a message instead of throwing. CheckArgument runs the
 * As conversions on a finished argument and turns their exception into a message.
 */
#include "engine/reflection/argument.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/reflection/argument_traits.h"
#include "engine/reflection/field_traits.h"
#include "engine/reflection/ref_traits.h"

namespace engine {

namespace {

// The wording matches ParameterName for the kinds both know, so messages about stored arguments
// and about parameters read alike.
std::string_view KindName(Argument::Kind kind) {
    switch (kind) {
        case Argument::Kind::None:
            return "no argument";
        case Argument::Kind::Int:
            return "a whole number";
        case Argument::Kind::Float:
            return "a number";
        case Argument::Kind::Bool:
            return "true or false";
        case Argument::Kind::String:
            return "a string";
        case Argument::Kind::Object:
            return "an object";
    }
    // The switch has no default, which lets the compiler warn when a new Kind is not handled. Only
    // a value outside the enum gets here.
    return "an argument";
}

// Being noreturn, it lets the As methods end on this call without a return value. The offending
// value is shown through ToText, so a string appears quoted: expected a whole number as argument,
// got "3".
[[noreturn]] void WrongKind(const Argument& a, std::string_view wanted) {
    throw SetupError(fmt::format("expected {} as argument, got {}", wanted, a.ToText()));
}

}  // namespace

// A float is accepted only when it is whole: 3.0 gives 3, while 3.5 throws.
int64_t Argument::AsInt() const {
    if (auto* i = std::get_if<int64_t>(&value_)) return *i;
    if (auto* d = std::get_if<double>(&value_)) {
        // The bound stays below 2^63 (about 9.22e18), because casting a larger double to int64_t
        // is undefined. NaN fails the first test, since it equals nothing, and infinity fails the
        // second.
        if (std::trunc(*d) == *d && std::fabs(*d) < 9.0e18) return static_cast<int64_t>(*d);
    }
    WrongKind(*this, KindName(Kind::Int));
}

double Argument::AsFloat() const {
    if (auto* d = std::get_if<double>(&value_)) return *d;
    if (auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
    WrongKind(*this, KindName(Kind::Float));
}

bool Argument::AsBool() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    WrongKind(*this, KindName(Kind::Bool));
}

// The reference points into this argument, so it lasts only as long as the argument lives and
// keeps its value. Numbers and bools are not turned into text here.
const std::string& Argument::AsString() const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    WrongKind(*this, KindName(Kind::String));
}

// A null argument and a lost object are kept apart: None gives nullptr, but a reference that no
// longer yields an object throws, so a caller does not mistake it for a deliberate null.
Object* Argument::AsObject() const {
    if (std::holds_alternative<std::monostate>(value_)) return nullptr;
    if (auto* r = std::get_if<Ref<Object>>(&value_)) {
        if (Object* o = r->Get()) return o;
        throw SetupError("empty reference");
    }
    WrongKind(*this, KindName(Kind::Object));
}

// Strings come out quoted, which keeps the string "3" distinct from the number 3 in messages and
// in the text of an event list.
std::string Argument::ToText() const {
    switch (GetKind()) {
        case Kind::None:
            return "null";
        case Kind::Int:
            return std::to_string(std::get<int64_t>(value_));
        case Kind::Float:
            return text::FormatDouble(std::get<double>(value_));
        case Kind::Bool:
            return std::get<bool>(value_) ? "true" : "false";
        case Kind::String:
            return text::Quote(std::get<std::string>(value_));
        case Kind::Object:
            return detail::ReferenceText(std::get<Ref<Object>>(value_).Get());
    }
    return "null";
}

namespace detail {

// A string may hold a value name or a number. Any other kind goes through AsInt and back into
// text, so a number must also be one of the enum's registered values: with values 0 and 1, an
// argument of 2 or 2.0 throws, and so does a bool.
int64_t EnumArgument(const TypeInfo& type, const Argument& argument) {
    int64_t value = 0;
    std::string error;
    if (argument.GetKind() == Argument::Kind::String) {
        if (!EnumFromText(type, argument.AsString(), &value, &error)) throw SetupError(error);
        return value;
    }
    if (!EnumFromText(type, std::to_string(argument.AsInt()), &value, &error)) {
        throw SetupError(error);
    }
    return value;
}

}  // namespace detail

namespace {

// Text and JSON go through the same field rules as a field of the parameter's type would.
bool FromText(const MethodInfo& method, std::string_view text, const ReferenceResolver* refs,
              Argument* out, std::string* error) {
    switch (method.parameter) {
        case ParameterKind::None:
            // Blank text counts as no argument, which is also how a JSON null arrives from
            // ArgumentFromJson.
            if (!text::Trim(text).empty()) {
                *error = fmt::format("{} takes no argument", method.name);
                return false;
            }
            *out = Argument();
            return true;
        case ParameterKind::Int: {
            int64_t v = 0;
            if (!FieldTraits<int64_t>::FromText(text, &v, refs, error)) return false;
            *out = Argument(v);
            return true;
        }
        case ParameterKind::Float: {
            double v = 0;
            if (!FieldTraits<double>::FromText(text, &v, refs, error)) return false;
            *out = Argument(v);
            return true;
        }
        case ParameterKind::Bool: {
            bool v = false;
            if (!FieldTraits<bool>::FromText(text, &v, refs, error)) return false;
            *out = Argument(v);
            return true;
        }
        // The text is taken exactly as given, with no trimming or unquoting, so spaces at either
        // end are part of the value.
        case ParameterKind::String:
            *out = Argument(std::string(text));
            return true;
        case ParameterKind::Enum: {
            int64_t v = 0;
            // The name is resolved now and kept as an Int. EnumArgument accepts that number again
            // when the argument is used.
            if (!detail::EnumFromText(*method.parameterType, text, &v, error)) return false;
            *out = Argument(v);
            return true;
        }
        case ParameterKind::Object:
        case ParameterKind::Component: {
            Object* object = nullptr;
            if (!detail::FindReferencedObject(text, refs, &object, error)) return false;
            // The component is only looked for here; what gets stored is a reference to its
            // object, and ArgumentTraits finds the component again at the call. When the lookup
            // succeeds without an object, the result is a None argument, which AsObject reads as
            // nullptr.
            if (object && method.parameter == ParameterKind::Component &&
                !object->GetComponentByType(*method.parameterType)) {
                *error =
                    fmt::format("\"{}\" has no {}", text::Trim(text), method.parameterType->name);
                return false;
            }
            *out = object ? Argument(Ref<Object>(object)) : Argument();
            return true;
        }
    }
    return false;
}

}  // namespace

// *out is replaced only on success, so a caller keeps its previous argument when parsing fails.
bool ArgumentFromText(const MethodInfo& method, std::string_view text,
                      const ReferenceResolver* refs, Argument* out, std::string* error) {
    Argument parsed;
    if (!FromText(method, text, refs, &parsed, error)) return false;
    *out = std::move(parsed);
    return true;
}

// The JSON type has to be checked before the value becomes text, because text no longer shows it:
// the JSON string "3" would otherwise pass for an Int parameter.
bool ArgumentFromJson(const MethodInfo& method, const nlohmann::json& value,
                      const ReferenceResolver* refs, Argument* out, std::string* error) {
    bool fits = false;
    switch (method.parameter) {
        case ParameterKind::None:
            fits = value.is_null();
            break;
        case ParameterKind::Int:
        case ParameterKind::Float:
            // A fraction passes this test even for an Int parameter; it is the integer field rule
            // in FromText that refuses 0.4.
            fits = value.is_number();
            break;
        case ParameterKind::Bool:
            fits = value.is_boolean();
            break;
        case ParameterKind::String:
            fits = value.is_string();
            break;
        case ParameterKind::Enum:
            fits = value.is_string() || value.is_number_integer() || value.is_number_unsigned();
            break;
        case ParameterKind::Object:
        case ParameterKind::Component:
            fits = value.is_string() || value.is_null();
            break;
    }
    if (!fits) {
        *error = method.parameter == ParameterKind::None
                     ? fmt::format("{} takes no argument", method.name)
                     : fmt::format("{} takes {}, got {}", method.name, ParameterName(method),
                                   JsonKind(value));
        return false;
    }
    // A string is passed without its JSON quotes, which dump() would add. Null becomes empty text,
    // and numbers and bools use their JSON spelling, such as 2.5 or true.
    std::string text = value.is_string() ? value.get<std::string>()
                       : value.is_null() ? std::string()
                                         : value.dump();
    return ArgumentFromText(method, text, refs, out, error);
}

// Enum and Component parameters must have parameterType set, as it is dereferenced for the name.
std::string ParameterName(const MethodInfo& method) {
    switch (method.parameter) {
        case ParameterKind::None:
            return "no argument";
        case ParameterKind::Int:
            return "a whole number";
        case ParameterKind::Float:
            return "a number";
        case ParameterKind::Bool:
            return "true or false";
        case ParameterKind::String:
            return "a string";
        case ParameterKind::Enum:
            return "a value of " + method.parameterType->name;
        case ParameterKind::Object:
            return "an object path";
        case ParameterKind::Component:
            return "the path of an object with a " + method.parameterType->name;
    }
    return "an argument";
}

// The converted values are thrown away; only whether the conversion throws matters.
std::string CheckArgument(const MethodInfo& method, const Argument& argument) {
    if (method.parameter == ParameterKind::None) return {};  // an extra argument is ignored
    try {
        switch (method.parameter) {
            case ParameterKind::Int:
                argument.AsInt();
                break;
            case ParameterKind::Float:
                argument.AsFloat();
                break;
            case ParameterKind::Bool:
                argument.AsBool();
                break;
            case ParameterKind::String:
                argument.AsString();
                break;
            case ParameterKind::Enum:
                detail::EnumArgument(*method.parameterType, argument);
                break;
            case ParameterKind::Object:
            case ParameterKind::Component: {
                Object* object = argument.AsObject();
                // A null argument fits an Object or Component parameter, so the component is
                // checked only when there is an object.
                if (object && method.parameter == ParameterKind::Component &&
                    !object->GetComponentByType(*method.parameterType)) {
                    return fmt::format("\"{}\" has no {}", object->GetPath(),
                                       method.parameterType->name);
                }
                break;
            }
            case ParameterKind::None:
                break;
        }
    } catch (const SetupError& e) {
        return e.what();
    }
    return {};
}

}  // namespace engine
