#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// Field values of the C# types bool, int, float, double and string, in that order; MemberType
// follows the same order so a value's type is its variant index.
using Value = std::variant<bool, std::int32_t, float, double, std::string>;

enum class MemberType { Boolean, Int32, Single, Double, String };

MemberType TypeOf(const Value& value);
std::string_view TypeName(MemberType type);

struct Member {
    std::string name;
    Value value;

    bool operator==(const Member&) const = default;
};

// One serialized object of a [Serializable] class whose fields are all primitives or strings.
struct ClassRecord {
    std::string className;
    std::string libraryName;      // the assembly's display name
    std::vector<Member> members;  // in the order they are laid out in the stream

    bool operator==(const ClassRecord&) const = default;
};

// A value, or the reason there is none.
template <typename T>
struct Result {
    std::optional<T> value;
    std::string error;

    explicit operator bool() const { return value.has_value(); }
};

template <typename T>
Result<T> Fail(std::string error) {
    return Result<T>{std::nullopt, std::move(error)};
}

}  // namespace engine::nrbf
