#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/nrbf/record.h"

namespace engine::nrbf {

struct MemberSpec {
    std::string_view name;
    MemberType type;
};

// The member of that name, or null.
const Member* FindMember(const ClassRecord& record, std::string_view name);

// The values of the expected members, in the order of `expected`, found by name so that any
// member order in the stream is fine. Fails when a member is missing, has another type, or when
// the record holds a member that is not expected.
Result<std::vector<Value>> MatchMembers(const ClassRecord& record,
                                        std::span<const MemberSpec> expected);

// The same for a class whose members all have type T (one of Value's alternatives).
template <typename T>
Result<std::vector<T>> MatchMembers(const ClassRecord& record,
                                    std::span<const std::string_view> names) {
    const MemberType type = TypeOf(Value{T{}});
    std::vector<MemberSpec> expected;
    expected.reserve(names.size());
    for (std::string_view name : names) expected.push_back(MemberSpec{name, type});

    auto values = MatchMembers(record, expected);
    if (!values) return Fail<std::vector<T>>(std::move(values.error));
    std::vector<T> typed;
    typed.reserve(values.value->size());
    for (Value& value : *values.value) typed.push_back(std::get<T>(std::move(value)));
    return Result<std::vector<T>>{std::move(typed), {}};
}

}  // namespace engine::nrbf
