/*
 * Converts enums, short lists of floats, registered structs, rotations and colours between memory
 * and their text or JSON form. The two forms are split differently but share the rules that decide
 * validity, such as EnumFromNumber, QuatFromFloats and ColorFromHex. Text errors are a single
 * message, while JSON errors also carry a path that enclosing levels extend at the front. Numbers,
 * rotations and colours are written only after the whole input has passed, but structs are filled
 * field by field.
 */
#include "engine/reflection/field_traits.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine::detail {

// Clears the path as well, so a caller that wants one must set it after this call. A null error is
// allowed and drops the message.
void Fail(FieldError* error, std::string message) {
    if (!error) return;
    error->path.clear();
    error->message = std::move(message);
}

// A number with no registered name is written in digits, so the result is not empty.
std::string EnumToText(const TypeInfo& type, int64_t value) {
    const EnumValue* v = type.FindEnumValue(value);
    return v ? v->name : std::to_string(value);
}

namespace {

std::string ValueNames(const TypeInfo& type) {
    std::string names;
    for (const EnumValue& v : type.enumValues) {
        if (!names.empty()) names += ", ";
        names += v.name;
    }
    return names;
}

// The caller passes the number as it was written, so the message repeats the input's own spelling.
bool EnumFromNumber(const TypeInfo& type, int64_t number, std::string_view shown, int64_t* out,
                    std::string* error) {
    if (!type.FindEnumValue(number)) {
        *error = fmt::format("{} is not a value of {} ({})", shown, type.name, ValueNames(type));
        return false;
    }
    *out = number;
    return true;
}

}  // namespace

// Names are tried before numbers, and surrounding spaces do not count. For an enum with Sword = 1,
// both " Sword " and "1" give 1, while "7" is refused with the list of names.
bool EnumFromText(const TypeInfo& type, std::string_view text, int64_t* out, std::string* error) {
    std::string_view t = text::Trim(text);
    if (const EnumValue* v = type.FindEnumValue(t)) {
        *out = v->value;
        return true;
    }
    int64_t number = 0;
    // The integer parser's own message is dropped, because the list of valid names helps more than
    // a complaint about digits.
    std::string ignored;
    if (!text::ParseInt(t, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                        &number, &ignored)) {
        *error = fmt::format("\"{}\" is not a value of {} ({})", t, type.name, ValueNames(type));
        return false;
    }
    return EnumFromNumber(type, number, t, out, error);
}

bool EnumFromJson(const TypeInfo& type, const nlohmann::json& value, int64_t* out,
                  FieldError* error) {
    std::string message;
    bool ok = false;
    if (value.is_string()) {
        ok = EnumFromText(type, value.get<std::string>(), out, &message);
        // The message is rebuilt to show the JSON string in quotes exactly as written, including
        // spaces that EnumFromText trimmed.
        if (!ok && !type.FindEnumValue(value.get<std::string>())) {
            message = fmt::format("\"{}\" is not a value of {} ({})", value.get<std::string>(),
                                  type.name, ValueNames(type));
        }
    } else if (value.is_number_integer() || value.is_number_unsigned()) {
        ok = EnumFromNumber(type, value.get<int64_t>(), value.dump(), out, &message);
    } else {
        message = fmt::format("expected a value of {} ({}), got {}", type.name, ValueNames(type),
                              JsonKind(value));
    }
    if (!ok) Fail(error, std::move(message));
    return ok;
}

namespace {

// Gives "4" for equal counts and "3 or 4" otherwise, which reads correctly when the two are one
// apart.
std::string CountText(size_t minCount, size_t maxCount) {
    return minCount == maxCount ? std::to_string(minCount)
                                : fmt::format("{} or {}", minCount, maxCount);
}

}  // namespace

// maxCount must not exceed 4, the size of the local buffer, and out needs room for maxCount
// floats. Only the first *count entries are written; the colour readers rely on this to keep their
// default alpha.
bool FloatsFromJson(const nlohmann::json& value, size_t minCount, size_t maxCount, float* out,
                    size_t* count, FieldError* error) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        Fail(error,
             fmt::format("expected a list of {} numbers, got {}", CountText(minCount, maxCount),
                         value.is_array() ? fmt::format("{} items", value.size())
                                          : std::string(JsonKind(value))));
        return false;
    }
    float result[4] = {};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!FieldTraits<float>::FromJson(value[i], &result[i], nullptr, error)) {
            // The path is set after the element's reader has failed, so its message stays and the
            // position is added: a bad second number gives "[1]".
            if (error) error->path = fmt::format("[{}]", i);
            return false;
        }
    }
    // Copying at the end keeps out unchanged when a later element is bad.
    std::copy_n(result, value.size(), out);
    *count = value.size();
    return true;
}

// Follows the same limits as FloatsFromJson: at most 4 values, with out and *count touched only on
// success.
bool FloatsFromText(std::string_view text, size_t minCount, size_t maxCount, float* out,
                    size_t* count, std::string* error) {
    std::vector<std::string_view> parts;
    if (!text::SplitList(text, &parts, error)) return false;
    if (parts.size() < minCount || parts.size() > maxCount) {
        *error =
            fmt::format("expected {} numbers, got {}", CountText(minCount, maxCount), parts.size());
        return false;
    }
    float result[4] = {};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!text::ParseFloat(parts[i], &result[i], error)) return false;
    }
    std::copy_n(result, parts.size(), out);
    *count = parts.size();
    return true;
}

std::string FloatsToText(const float* values, size_t count) {
    std::vector<std::string> items;
    for (size_t i = 0; i < count; ++i) items.push_back(text::FormatFloat(values[i]));
    return text::Join(items, "[", "]");
}

std::string StructToText(const TypeInfo& type, const void* value) {
    std::vector<std::string> items;
    for (const FieldInfo& f : type.fields) {
        // Strings are quoted so commas and braces inside them survive the way back.
        std::string text = f.GetText(value);
        items.push_back(f.name + ": " + (f.typeName == "string" ? text::Quote(text) : text));
    }
    return text::Join(items, "{", "}");
}

// Fields not named in the text keep their present value. Each field is set as soon as it is read,
// so after a failure the fields before it have already changed.
bool StructFromText(const TypeInfo& type, std::string_view text, void* value,
                    const ReferenceResolver* refs, std::string* error) {
    std::vector<text::Member> members;
    if (!text::SplitMembers(text, &members, error)) return false;
    for (const text::Member& m : members) {
        const FieldInfo* f = type.FindField(m.name);
        if (!f) {
            *error = fmt::format("{} has no field \"{}\"", type.name, m.name);
            return false;
        }
        std::string item;
        std::string message;
        // Every value is unquoted, not just strings, so quotes are optional. The && chain leaves
        // message with the reason from whichever step failed first, and the field name is put in
        // front.
        if (!text::Unquote(m.value, &item, &message) || !f->SetText(value, item, refs, &message)) {
            *error = fmt::format("{}: {}", m.name, message);
            return false;
        }
    }
    return true;
}

// Like the text form, it leaves absent fields alone and sets the others one at a time.
bool StructFromJson(const TypeInfo& type, const nlohmann::json& j, void* value,
                    const ReferenceResolver* refs, FieldError* error) {
    if (type.kind != TypeKind::Struct) {
        Fail(error, fmt::format("{} is not a registered data type", type.name));
        return false;
    }
    if (!j.is_object()) {
        Fail(error, fmt::format("expected an object of {}, got {}", type.name, JsonKind(j)));
        return false;
    }
    for (const auto& [name, item] : j.items()) {
        const FieldInfo* f = type.FindField(name);
        if (!f) {
            Fail(error, fmt::format("{} has no field \"{}\"", type.name, name));
            // Has to follow Fail, which clears the path.
            if (error) error->path = "." + name;
            return false;
        }
        if (!f->SetJson(value, item, refs, error)) {
            // Each level puts its own name in front, so the path grows from the inside out: a
            // failure at "[1]" in a field pos, inside a struct field body, ends as ".body.pos[1]".
            if (error) error->path = "." + name + error->path;
            return false;
        }
    }
    return true;
}

}  // namespace engine::detail

namespace engine {

namespace {

// Three numbers are Euler angles and four are a quaternion in x, y, z, w order. v needs to hold
// only count values, since the fourth is read only in the second case.
bool QuatFromFloats(const float* v, size_t count, glm::quat* out, std::string* error) {
    if (count == 3) {
        *out = Transform::EulerToQuat({v[0], v[1], v[2]});
        return true;
    }
    // The constructor takes w first, while the list has it last.
    glm::quat q(v[3], v[0], v[1], v[2]);
    // Normalizing divides by the length, so a quaternion of nearly zero length is refused. The dot
    // product is the squared length, which puts the limit at a length of 1e-6. Other lengths are
    // accepted: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    if (glm::dot(q, q) < 1e-12f) {
        *error = "a rotation [x, y, z, w] cannot be all zeros";
        return false;
    }
    *out = glm::normalize(q);
    return true;
}

// Accepts both letter cases, so 'c' and 'C' give 12, and leaves *out alone for other characters.
bool HexDigit(char c, int* out) {
    if (c >= '0' && c <= '9')
        *out = c - '0';
    else if (c >= 'a' && c <= 'f')
        *out = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        *out = c - 'A' + 10;
    else
        return false;
    return true;
}

bool ColorFromHex(std::string_view t, Color* out, std::string* error) {
    // The size is tested first, so t[0] is not read from an empty string.
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#') {
        *error = fmt::format("expected #RRGGBB, #RRGGBBAA or [r, g, b, a], got \"{}\"", t);
        return false;
    }
    // Alpha starts at 1, so the six-digit form is opaque.
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give three channels and nine give four. For "#FF8000" the pairs are 255,
    // 128 and 0, which become 1, about 0.502 and 0.
    for (size_t i = 0; i < (t.size() - 1) / 2; ++i) {
        int hi = 0, lo = 0;
        if (!HexDigit(t[1 + 2 * i], &hi) || !HexDigit(t[2 + 2 * i], &lo)) {
            *error = fmt::format("\"{}\" is not a hex colour", t);
            return false;
        }
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    *out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

// Always writes the four quaternion numbers, never Euler angles, so reading back needs no angle
// conversion.
std::string FieldTraits<glm::quat>::ToText(const glm::quat& q) {
    float v[4] = {q.x, q.y, q.z, q.w};
    return detail::FloatsToText(v, 4);
}

bool FieldTraits<glm::quat>::FromText(std::string_view text, glm::quat* out,
                                      const ReferenceResolver*, std::string* error) {
    float v[4];
    size_t count = 0;
    // Parsed into a local, so *out keeps its rotation when either step fails.
    glm::quat q;
    if (!detail::FloatsFromText(text, 3, 4, v, &count, error) ||
        !QuatFromFloats(v, count, &q, error)) {
        return false;
    }
    *out = q;
    return true;
}

bool FieldTraits<glm::quat>::FromJson(const nlohmann::json& j, glm::quat* out,
                                      const ReferenceResolver*, FieldError* error) {
    float v[4];
    size_t count = 0;
    if (!detail::FloatsFromJson(j, 3, 4, v, &count, error)) return false;
    std::string message;
    glm::quat q;
    if (!QuatFromFloats(v, count, &q, &message)) {
        detail::Fail(error, message);
        return false;
    }
    *out = q;
    return true;
}

bool FieldTraits<Color>::FromText(std::string_view text, Color* out, const ReferenceResolver*,
                                  std::string* error) {
    std::string_view t = text::Trim(text);
    // A leading # selects the hex form; anything else must be a list of numbers.
    if (!t.empty() && t[0] == '#') return ColorFromHex(t, out, error);
    // The fourth value stays 1 when only three are given, so [1, 0.5, 0] is opaque.
    float v[4] = {0, 0, 0, 1};
    size_t count = 0;
    if (!detail::FloatsFromText(t, 3, 4, v, &count, error)) return false;
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldTraits<Color>::FromJson(const nlohmann::json& j, Color* out, const ReferenceResolver*,
                                  FieldError* error) {
    if (j.is_string()) {
        std::string message;
        // The trimmed view points into the temporary string, which lives until the end of this
        // condition. Keeping the view for later use would leave it dangling.
        if (!ColorFromHex(text::Trim(j.get<std::string>()), out, &message)) {
            detail::Fail(error, message);
            return false;
        }
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    size_t count = 0;
    if (!detail::FloatsFromJson(j, 3, 4, v, &count, error)) return false;
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine
