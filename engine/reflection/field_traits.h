// How each field type reads and writes: text, JSON, and its name in messages. Specialised per
// type; reference types add theirs beside their own definitions (ref_traits.h, asset_ref.h,
// event_list.h). Every From* writes *out only when the whole value is valid.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/color.h"
#include "engine/core/field_info.h"
#include "engine/core/type_info.h"
#include "engine/reflection/json_kind.h"
#include "engine/reflection/text_format.h"

namespace engine {

// The compiler picks one specialisation per field type. Full ones and those matching a pattern,
// such as glm::vec or std::vector, win over the constrained struct form near the end, which takes
// other default-constructible, copy-assignable classes. A specialisation kept in another header
// must therefore be visible before first use, or a class that meets those constraints falls into
// the struct form. Containers and structs pass the resolver down unchanged; numbers, bools,
// strings and enums ignore it.
template <class T>
struct FieldTraits;  // no traits: this type cannot be a reflected field

namespace detail {
void Fail(FieldError* error, std::string message);
// Text forms of the enum values of a registered enum type.
std::string EnumToText(const TypeInfo& type, int64_t value);
bool EnumFromText(const TypeInfo& type, std::string_view text, int64_t* out, std::string* error);
bool EnumFromJson(const TypeInfo& type, const nlohmann::json& value, int64_t* out,
                  FieldError* error);
// Floats of a JSON list ("[1, 2, 3]") with the given accepted lengths.
bool FloatsFromJson(const nlohmann::json& value, size_t minCount, size_t maxCount, float* out,
                    size_t* count, FieldError* error);
// `out` needs room for maxCount floats. A caller with a fixed length passes the same number as
// minimum and maximum.
bool FloatsFromText(std::string_view text, size_t minCount, size_t maxCount, float* out,
                    size_t* count, std::string* error);
std::string FloatsToText(const float* values, size_t count);

// A reference field's JSON form: null clears it, a string is read by the field's text form,
// anything else is refused as "expected <what> or null".
template <class Traits, class V>
bool NullableFromJson(const nlohmann::json& j, V* out, const ReferenceResolver* refs,
                      FieldError* error, std::string_view what) {
    // Null never reaches the text form: the field is reset to a default-constructed V, and no
    // resolver is needed for it.
    if (j.is_null()) {
        *out = V();
        return true;
    }
    if (!j.is_string()) {
        // With `what` as "an object path", the number 5 gives "expected an object path or null,
        // got a number".
        Fail(error, fmt::format("expected {} or null, got {}", what, JsonKind(j)));
        return false;
    }
    // The text form reports into a plain string while JSON callers hold a FieldError, so the
    // message is collected here and handed over by Fail. `out` goes straight to FromText, which
    // must leave it alone on failure.
    std::string message;
    if (!Traits::FromText(j.get<std::string>(), out, refs, &message)) {
        Fail(error, std::move(message));
        return false;
    }
    return true;
}
}  // namespace detail

// Integers of every width are read through int64_t and narrowed only after a check against Min()
// and Max(), so the final cast cannot change the value.
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct FieldTraits<I> {
    // Only int itself is called "int"; uint8_t or a 64-bit type shows as "integer".
    static std::string TypeName() { return std::is_same_v<I, int> ? "int" : "integer"; }
    // Character types count as integers here too, so a char holding 'A' is written as 65 in ASCII.
    static std::string ToText(const I& v) { return std::to_string(v); }
    static bool FromText(std::string_view text, I* out, const ReferenceResolver*,
                         std::string* error) {
        int64_t v = 0;
        if (!text::ParseInt(text, Min(), Max(), &v, error)) return false;
        *out = static_cast<I>(v);
        return true;
    }
    static bool FromJson(const nlohmann::json& j, I* out, const ReferenceResolver*,
                         FieldError* error) {
        int64_t v = 0;
        // This test must come before is_number_integer(), which is also true for unsigned values.
        // Reading a huge unsigned number as int64_t first would turn it negative.
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            // Compared while still unsigned, before the conversion to int64_t. For uint8_t, 300 is
            // above 255 and is refused here.
            if (u > static_cast<uint64_t>(Max())) return OutOfRange(j, error);
            v = static_cast<int64_t>(u);
        } else if (j.is_number_integer()) {
            v = j.get<int64_t>();
        } else if (j.is_number_float()) {
            double d = j.get<double>();
            if (d != static_cast<double>(static_cast<int64_t>(d))) {
                detail::Fail(error, fmt::format("expected a whole number, got {}", j.dump()));
                return false;
            }
            v = static_cast<int64_t>(d);
        } else {
            detail::Fail(error, fmt::format("expected a whole number, got {}", JsonKind(j)));
            return false;
        }
        // Catches what the branches above let through, such as -1 for an unsigned type, where
        // Min() is 0.
        if (v < Min() || v > Max()) return OutOfRange(j, error);
        *out = static_cast<I>(v);
        return true;
    }

  private:
    static int64_t Min() { return static_cast<int64_t>(std::numeric_limits<I>::min()); }
    static int64_t Max() {
        return static_cast<int64_t>(
            std::min<uint64_t>(std::numeric_limits<I>::max(), std::numeric_limits<int64_t>::max()));
    }
    // Returns false in every case, so callers can report and leave in one statement. The message
    // shows the JSON value as given, for example "300 is out of range (0 to 255)".
    static bool OutOfRange(const nlohmann::json& j, FieldError* error) {
        detail::Fail(error, fmt::format("{} is out of range ({} to {})", j.dump(), Min(), Max()));
        return false;
    }
};

template <class F>
requires std::is_floating_point_v<F>
struct FieldTraits<F> {
    static std::string TypeName() { return std::is_same_v<F, float> ? "float" : "double"; }
    static std::string ToText(const F& v) {
        // A float is not widened before formatting: 0.1f as a double is 0.10000000149011612.
        if constexpr (std::is_same_v<F, float>) {
            return text::FormatFloat(v);
        } else {
            return text::FormatDouble(static_cast<double>(v));
        }
    }
    static bool FromText(std::string_view text, F* out, const ReferenceResolver*,
                         std::string* error) {
        double v = 0;
        // The range check runs only after a successful parse, so it neither looks at a meaningless
        // v nor replaces the parser's message.
        if (!text::ParseDouble(text, &v, error) || !InRange(v, text, error)) return false;
        *out = static_cast<F>(v);
        return true;
    }
    static bool FromJson(const nlohmann::json& j, F* out, const ReferenceResolver*,
                         FieldError* error) {
        // Whole JSON numbers are accepted as well, so 3 is valid for a float field; the text "3"
        // in quotes is not.
        if (!j.is_number()) {
            detail::Fail(error, fmt::format("expected a number, got {}", JsonKind(j)));
            return false;
        }
        double v = j.get<double>();
        if (!Fits(v)) {
            detail::Fail(error, fmt::format("{} is out of range for a {}", j.dump(), TypeName()));
            return false;
        }
        *out = static_cast<F>(v);
        return true;
    }

  private:
    // Values are compared as doubles before narrowing: 1e39 is too large for a float, whose
    // maximum is about 3.4e38, but fine for a double. Infinity is above the maximum, and NaN fails
    // every comparison, so both are refused.
    static bool Fits(double v) {
        return std::abs(v) <= static_cast<double>(std::numeric_limits<F>::max());
    }
    static bool InRange(double v, std::string_view shown, std::string* error) {
        if (!Fits(v)) {
            *error = fmt::format("{} is out of range for a {}", text::Trim(shown), TypeName());
            return false;
        }
        return true;
    }
};

template <>
struct FieldTraits<bool> {
    static std::string TypeName() { return "bool"; }
    static std::string ToText(const bool& v) { return v ? "true" : "false"; }
    static bool FromText(std::string_view text, bool* out, const ReferenceResolver*,
                         std::string* error) {
        // `out` is passed straight through, so writing it only on success is up to ParseBool.
        return text::ParseBool(text, out, error);
    }
    static bool FromJson(const nlohmann::json& j, bool* out, const ReferenceResolver*,
                         FieldError* error) {
        // Numbers do not stand in for booleans: 1 is refused with "expected true or false, got a
        // number".
        if (!j.is_boolean()) {
            detail::Fail(error, fmt::format("expected true or false, got {}", JsonKind(j)));
            return false;
        }
        *out = j.get<bool>();
        return true;
    }
};

template <>
struct FieldTraits<std::string> {
    // The list traits test only whether this member exists, not its value, so setting it to false
    // would still quote; remove it to turn quoting off.
    static constexpr bool kQuotedInLists = true;
    static std::string TypeName() { return "string"; }
    static std::string ToText(const std::string& v) { return v; }
    // Takes the text exactly as given, spaces and quotes included, and cannot fail. Quotes around
    // list items are already removed by the list traits before this is called.
    static bool FromText(std::string_view text, std::string* out, const ReferenceResolver*,
                         std::string*) {
        *out = std::string(text);
        return true;
    }
    static bool FromJson(const nlohmann::json& j, std::string* out, const ReferenceResolver*,
                         FieldError* error) {
        if (!j.is_string()) {
            detail::Fail(error, fmt::format("expected a string, got {}", JsonKind(j)));
            return false;
        }
        *out = j.get<std::string>();
        return true;
    }
};

// Registered enums: by name, or by the number of one of their values.
template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static std::string TypeName() { return TypeOf<E>().name; }
    static std::string ToText(const E& v) {
        // Enum values travel as int64_t because the helpers work on TypeInfo and do not know E.
        return detail::EnumToText(TypeOf<E>(), static_cast<int64_t>(v));
    }
    static bool FromText(std::string_view text, E* out, const ReferenceResolver*,
                         std::string* error) {
        int64_t v = 0;
        if (!detail::EnumFromText(TypeOf<E>(), text, &v, error)) return false;
        *out = static_cast<E>(v);
        return true;
    }
    static bool FromJson(const nlohmann::json& j, E* out, const ReferenceResolver*,
                         FieldError* error) {
        int64_t v = 0;
        if (!detail::EnumFromJson(TypeOf<E>(), j, &v, error)) return false;
        *out = static_cast<E>(v);
        return true;
    }
};

// Fixed-size float tuples: [x, y], [x, y, z], [x, y, z, w].
template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string TypeName() { return fmt::format("vec{}", N); }
    // The helpers see a vector as N consecutive floats starting at its first component.
    static std::string ToText(const V& v) { return detail::FloatsToText(&v[0], N); }
    static bool FromText(std::string_view text, V* out, const ReferenceResolver*,
                         std::string* error) {
        V v;
        size_t count = 0;
        // Passing N twice demands exactly N numbers, so a vec3 refuses two or four. Parsing goes
        // into a local, so a failure part of the way through leaves *out unchanged.
        if (!detail::FloatsFromText(text, N, N, &v[0], &count, error)) return false;
        *out = v;
        return true;
    }
    static bool FromJson(const nlohmann::json& j, V* out, const ReferenceResolver*,
                         FieldError* error) {
        V v;
        size_t count = 0;
        if (!detail::FloatsFromJson(j, N, N, &v[0], &count, error)) return false;
        *out = v;
        return true;
    }
};

// Rotations: read as [x, y, z, w] or as three euler angles in degrees; written as [x, y, z, w].
template <>
struct FieldTraits<glm::quat> {
    static std::string TypeName() { return "quat"; }
    static std::string ToText(const glm::quat& q);
    static bool FromText(std::string_view text, glm::quat* out, const ReferenceResolver*,
                         std::string* error);
    static bool FromJson(const nlohmann::json& j, glm::quat* out, const ReferenceResolver*,
                         FieldError* error);
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"; written as a list.
template <>
struct FieldTraits<Color> {
    static std::string TypeName() { return "Color"; }
    static std::string ToText(const Color& c) {
        // Alpha is always written, so a colour read from three numbers comes back as a list of
        // four.
        float v[4] = {c.r, c.g, c.b, c.a};
        return detail::FloatsToText(v, 4);
    }
    static bool FromText(std::string_view text, Color* out, const ReferenceResolver*,
                         std::string* error);
    static bool FromJson(const nlohmann::json& j, Color* out, const ReferenceResolver*,
                         FieldError* error);
};

// Lists of any field type: "[a, b, c]", JSON arrays.
template <class X>
struct FieldTraits<std::vector<X>> {
    using Item = FieldTraits<X>;
    // Nests with the item type: a list of lists of int is "List<List<int>>".
    static std::string TypeName() { return "List<" + Item::TypeName() + ">"; }
    static std::string ToText(const std::vector<X>& v) {
        std::vector<std::string> items;
        items.reserve(v.size());
        for (const X& x : v) {
            // Strings are quoted because one holding a comma, such as "a, b", would otherwise look
            // like two items.
            if constexpr (requires { Item::kQuotedInLists; }) {
                items.push_back(text::Quote(Item::ToText(x)));
            } else {
                items.push_back(Item::ToText(x));
            }
        }
        return text::Join(items, "[", "]");
    }
    static bool FromText(std::string_view text, std::vector<X>* out, const ReferenceResolver* refs,
                         std::string* error) {
        std::vector<std::string_view> parts;
        if (!text::SplitList(text, &parts, error)) return false;
        // Items start default-constructed and the finished list replaces the old one whole. Struct
        // items therefore take their missing fields from the defaults, not from the item formerly
        // at that index.
        std::vector<X> result(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            std::string item;
            std::string message;
            // Each item is unquoted first, then read by its own traits. Messages gain a zero-based
            // index at each level, so a bad first entry in the third inner list reads "item 2:
            // item 0: ...".
            if (!text::Unquote(parts[i], &item, &message) ||
                !Item::FromText(item, &result[i], refs, &message)) {
                *error = fmt::format("item {}: {}", i, message);
                return false;
            }
        }
        *out = std::move(result);
        return true;
    }
    static bool FromJson(const nlohmann::json& j, std::vector<X>* out,
                         const ReferenceResolver* refs, FieldError* error) {
        if (!j.is_array()) {
            detail::Fail(error, fmt::format("expected a list, got {}", JsonKind(j)));
            return false;
        }
        std::vector<X> result(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!Item::FromJson(j[i], &result[i], refs, error)) {
                // Each level puts its index in front of what the inner levels recorded: starting
                // from an empty path, an inner "[0]" becomes "[2][0]" in the outer list. `error`
                // may be null here, unlike in the text form, which writes it unconditionally.
                if (error) error->path = fmt::format("[{}]{}", i, error->path);
                return false;
            }
        }
        *out = std::move(result);
        return true;
    }
};

namespace detail {
// `value` must point to an object of the type that `type` describes; the struct traits below
// ensure this by pairing TypeOf<S>() with an S.
std::string StructToText(const TypeInfo& type, const void* value);
// Sets the named fields of a registered struct in place; the caller works on a copy.
bool StructFromText(const TypeInfo& type, std::string_view text, void* value,
                    const ReferenceResolver* refs, std::string* error);
bool StructFromJson(const TypeInfo& type, const nlohmann::json& j, void* value,
                    const ReferenceResolver* refs, FieldError* error);
}  // namespace detail

// Registered plain structs, by value: "{name: value, ...}" / JSON objects. Fields not given keep
// their values.
template <class S>
requires(std::is_class_v<S>&& std::is_default_constructible_v<S>&&
             std::is_copy_assignable_v<S>) struct FieldTraits<S> {
    static std::string TypeName() { return TypeOf<S>().name; }
    static std::string ToText(const S& v) { return detail::StructToText(TypeOf<S>(), &v); }
    static bool FromText(std::string_view text, S* out, const ReferenceResolver* refs,
                         std::string* error) {
        // Starts from the current value, so *out must already hold a valid S. With {a: 1, b: 2}
        // and the text "{b: 5}", the result is {a: 1, b: 5}; if a later field fails, the fields
        // already set are lost with the copy.
        S copy = *out;
        if (!detail::StructFromText(TypeOf<S>(), text, &copy, refs, error)) return false;
        *out = std::move(copy);
        return true;
    }
    static bool FromJson(const nlohmann::json& j, S* out, const ReferenceResolver* refs,
                         FieldError* error) {
        // The same copy-then-commit as in FromText: a bad field deep in the object leaves *out as
        // it was.
        S copy = *out;
        if (!detail::StructFromJson(TypeOf<S>(), j, &copy, refs, error)) return false;
        *out = std::move(copy);
        return true;
    }
};

}  // namespace engine
