/*
 * Checks that a parsed class record holds exactly the expected members and returns their values in
 * the caller's order. One pass goes from the expectations to the record, a second from the record
 * back to the expectations.
 */
#include "engine/nrbf/members.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::nrbf {

const Member* FindMember(const ClassRecord& record, std::string_view name) {
    const auto found = std::find_if(record.members.begin(), record.members.end(),
                                    [name](const Member& member) { return member.name == name; });
    // The pointer refers into the record's own vector, so it lasts only while that vector is alive
    // and unmodified.
    return found == record.members.end() ? nullptr : &*found;
}

Result<std::vector<Value>> MatchMembers(const ClassRecord& record,
                                        std::span<const MemberSpec> expected) {
    std::vector<Value> values;
    values.reserve(expected.size());
    for (const MemberSpec& spec : expected) {
        const Member* member = FindMember(record, spec.name);
        if (member == nullptr) {
            return Fail<std::vector<Value>>(
                fmt::format("{} has no member '{}'", record.className, spec.name));
        }
        if (TypeOf(member->value) != spec.type) {
            return Fail<std::vector<Value>>(
                fmt::format("{}.{} is {}, expected {}", record.className, spec.name,
                            TypeName(TypeOf(member->value)), TypeName(spec.type)));
        }
        values.push_back(member->value);
    }
    // Everything expected was found above; this pass catches extras. Expecting {a, b}, a record
    // {b, a, c} yields both values and then fails on c.
    for (const Member& member : record.members) {
        const bool wanted =
            std::any_of(expected.begin(), expected.end(),
                        [&](const MemberSpec& spec) { return spec.name == member.name; });
        if (!wanted) {
            return Fail<std::vector<Value>>(
                fmt::format("{} has an unexpected member '{}'", record.className, member.name));
        }
    }
    return Result<std::vector<Value>>{std::move(values), {}};
}

}  // namespace engine::nrbf
