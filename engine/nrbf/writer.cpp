/*
 * Serializes a ClassRecord by appending to the one growing buffer inside ByteWriter. Write emits
 * the records in stream order and leaves each member's data to WriteValue. Names, binary types,
 * primitive types and values are separate passes over the members; they must all keep the same
 * order, because a reader pairs them by position.
 */
#include "engine/nrbf/writer.h"

#include <bit>
#include <string_view>

#include "engine/nrbf/wire.h"

namespace engine::nrbf {
namespace {

class ByteWriter {
  public:
    void Byte(std::uint8_t value) { bytes_.push_back(value); }

    // Shifting puts the low byte first whatever the host's byte order: 300 becomes 2C 01 00 00.
    void UInt32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(value >> shift));
    }

    void UInt64(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<std::uint8_t>(value >> shift));
    }

    void Int32(std::int32_t value) { UInt32(static_cast<std::uint32_t>(value)); }

    // LengthPrefixedString: the UTF-8 byte count in 7-bit groups, low group first.
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // For 300 the loop writes 0xAC and leaves 300 >> 7 = 2, so the prefix is AC 02. Empty text
        // gets a single zero byte.
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    // Empties the writer by moving its buffer out, so it comes last.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

// The id counter is a reference so that it carries on across members: the first string gets 3, the
// next 4, and other types use none.
void WriteValue(ByteWriter& out, const Value& value, std::int32_t& nextStringId) {
    switch (TypeOf(value)) {
        case MemberType::Boolean:
            out.Byte(std::get<bool>(value) ? 1 : 0);
            break;
        case MemberType::Int32:
            out.Int32(std::get<std::int32_t>(value));
            break;
        case MemberType::Single:
            out.UInt32(std::bit_cast<std::uint32_t>(std::get<float>(value)));
            break;
        case MemberType::Double:
            out.UInt64(std::bit_cast<std::uint64_t>(std::get<double>(value)));
            break;
        case MemberType::String:
            out.Byte(wire::kBinaryObjectString);
            out.Int32(nextStringId++);
            out.String(std::get<std::string>(value));
            break;
    }
}

}  // namespace

std::vector<std::uint8_t> Write(const ClassRecord& record) {
    ByteWriter out;

    out.Byte(wire::kSerializationHeader);
    out.Int32(wire::kRootId);
    out.Int32(wire::kHeaderId);
    out.Int32(wire::kMajorVersion);
    out.Int32(wire::kMinorVersion);

    out.Byte(wire::kBinaryLibrary);
    out.Int32(wire::kLibraryId);
    out.String(record.libraryName);

    out.Byte(wire::kClassWithMembersAndTypes);
    // Repeats the header's root id, which marks this object as the root.
    out.Int32(wire::kRootId);
    out.String(record.className);
    out.Int32(static_cast<std::int32_t>(record.members.size()));
    for (const Member& member : record.members) out.String(member.name);
    for (const Member& member : record.members) out.Byte(wire::BinaryTypeOf(TypeOf(member.value)));
    // Strings have no entry here. Members Int32, String, Double give binary types 0 1 0 but
    // primitive types 8 6.
    for (const Member& member : record.members) {
        const MemberType type = TypeOf(member.value);
        if (wire::BinaryTypeOf(type) == wire::kPrimitive) out.Byte(wire::PrimitiveTypeOf(type));
    }
    out.Int32(wire::kLibraryId);

    std::int32_t nextStringId = wire::kFirstStringId;
    for (const Member& member : record.members) WriteValue(out, member.value, nextStringId);

    out.Byte(wire::kMessageEnd);
    return out.Take();
}

}  // namespace engine::nrbf
