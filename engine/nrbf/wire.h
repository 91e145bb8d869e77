#pragma once

// Numbers of the binary formatter's wire format that both the reader and the writer use.

#include <cstdint>
#include <optional>

#include "engine/nrbf/record.h"

namespace engine::nrbf::wire {

enum RecordType : std::uint8_t {
    kSerializationHeader = 0,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};

enum BinaryType : std::uint8_t {
    kPrimitive = 0,
    kString = 1,
};

enum PrimitiveType : std::uint8_t {
    kBoolean = 1,
    kDouble = 6,
    kInt32 = 8,
    kSingle = 11,
};

// What BinaryFormatter writes for a single object graph: the root object gets id 1, its assembly
// the next id, and strings among the members the ids after that, in member order.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstStringId = 3;

// Strings are objects of their own in the stream, so they are not Primitive members.
constexpr BinaryType BinaryTypeOf(MemberType type) {
    return type == MemberType::String ? kString : kPrimitive;
}

constexpr PrimitiveType PrimitiveTypeOf(MemberType type) {
    switch (type) {
        case MemberType::Int32:
            return kInt32;
        case MemberType::Single:
            return kSingle;
        case MemberType::Double:
            return kDouble;
        default:
            return kBoolean;
    }
}

constexpr std::optional<MemberType> MemberTypeOf(std::uint8_t primitiveType) {
    switch (primitiveType) {
        case kBoolean:
            return MemberType::Boolean;
        case kInt32:
            return MemberType::Int32;
        case kSingle:
            return MemberType::Single;
        case kDouble:
            return MemberType::Double;
        default:
            return std::nullopt;
    }
}

// A length prefix holds at most 31 bits in at most five 7-bit groups.
constexpr int kMaxLengthPrefixBytes = 5;

}  // namespace engine::nrbf::wire
