/*
 * Parses the byte stream into a ClassRecord in one forward pass. Read wraps the input in a
 * ByteReader, whose offset is the cursor shared by the helpers, and ReadRecord calls them in
 * stream order. A helper that meets something unexpected throws Rejected through
 * ByteReader::Reject, so the helpers return plain values and Read alone builds the failed Result.
 * The stream describes the members before it gives their values, so ReadMemberInfo must finish
 * before the first ReadValue.
 */
#include "engine/nrbf/reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <string_view>
#include <utility>

#include "engine/nrbf/utf8.h"
#include "engine/nrbf/wire.h"

namespace engine::nrbf {
namespace {

// Thrown inside the reader only; Read turns it into an error result.
struct Rejected {
    std::string reason;
};

// The fewest bytes one member can take: a one-byte name length, its binary type and a one-byte
// value. Bounds the member count before anything is allocated for it.
constexpr std::size_t kMinBytesPerMember = 3;

// A cursor over bytes it does not own, so the buffer must outlive it. Only Take advances offset_,
// and never past the end, which keeps the subtraction in Remaining from wrapping.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    [[noreturn]] void Reject(std::size_t offset, std::string_view reason) const {
        throw Rejected{fmt::format("byte {}: {}", offset, reason)};
    }

    std::span<const std::uint8_t> Take(std::size_t count, std::string_view what) {
        // Comparing with what is left, rather than adding count to the offset, cannot overflow
        // however large count is. The cursor stays put on failure.
        if (count > Remaining()) {
            Reject(offset_, fmt::format("data ends inside {} ({} bytes needed, {} left)", what,
                                        count, Remaining()));
        }
        auto taken = bytes_.subspan(offset_, count);
        offset_ += count;
        return taken;
    }

    std::uint8_t Byte(std::string_view what) { return Take(1, what)[0]; }

    template <typename T>
    T LittleEndian(std::string_view what) {
        T value = 0;
        auto bytes = Take(sizeof(T), what);
        // Each byte is widened to T before the shift; left as a promoted int, it could not be
        // shifted by 32 or more for a 64-bit value. The bytes 2C 01 00 00 give 0x2C + 0x100 = 300.
        for (std::size_t i = 0; i < sizeof(T); ++i) value |= T{bytes[i]} << (8 * i);
        return value;
    }

    std::uint32_t UInt32(std::string_view what) { return LittleEndian<std::uint32_t>(what); }
    std::uint64_t UInt64(std::string_view what) { return LittleEndian<std::uint64_t>(what); }

    std::int32_t Int32(std::string_view what) { return static_cast<std::int32_t>(UInt32(what)); }

    // LengthPrefixedString: a byte count in 7-bit groups, low group first, then UTF-8.
    std::string String(std::string_view what) {
        // Kept so that errors about the string point at its length prefix, not at wherever the
        // cursor has got to.
        const std::size_t start = offset_;
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            const std::uint8_t byte = Byte(what);
            // The fifth group starts at bit 28, which leaves three bits of the 31, hence 0x07. A
            // set continuation bit also exceeds 0x07, so the loop cannot run past five bytes.
            if (group == wire::kMaxLengthPrefixBytes - 1 && byte > 0x07) {
                Reject(start, fmt::format("length of {} does not fit in 31 bits", what));
            }
            // The prefix AC 02 gives 0x2C, then 2 << 7, together 44 + 256 = 300.
            length |= std::uint32_t{byte & 0x7Fu} << (7 * group);
            if ((byte & 0x80) == 0) break;
        }
        // Take would refuse this as well, but would report the offset after the prefix and not the
        // claimed length as such.
        if (length > Remaining()) {
            Reject(start, fmt::format("{} claims {} bytes but only {} are left", what, length,
                                      Remaining()));
        }
        auto text = Take(length, what);
        std::string result(text.begin(), text.end());
        if (!IsValidUtf8(result)) Reject(start, fmt::format("{} is not valid UTF-8", what));
        return result;
    }

    void ExpectRecord(wire::RecordType expected, std::string_view name) {
        const std::size_t start = offset_;
        const std::uint8_t type = Byte(name);
        if (type != expected) {
            Reject(start, fmt::format("expected a {} record (type {}), found type {}", name,
                                      static_cast<int>(expected), type));
        }
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

// Object and library ids share one space and must be positive and unique.
class Ids {
  public:
    // The id has already been read when this runs, so the caller passes the offset to blame. Using
    // one Ids object for the whole stream is what makes a string clash with the library or the
    // object.
    void Claim(ByteReader& in, std::size_t offset, std::int32_t id, std::string_view what) {
        if (id <= 0) in.Reject(offset, fmt::format("{} id {} is not positive", what, id));
        if (std::find(used_.begin(), used_.end(), id) != used_.end()) {
            in.Reject(offset, fmt::format("{} id {} is already in use", what, id));
        }
        used_.push_back(id);
    }

  private:
    std::vector<std::int32_t> used_;
};

struct Header {
    std::int32_t rootId;
};

// Only the root id is handed on; ReadRecord compares it with the id of the object that follows.
// The header id is read just to move the cursor, and its value is not checked.
Header ReadHeader(ByteReader& in) {
    in.ExpectRecord(wire::kSerializationHeader, "SerializationHeader");
    const Header header{in.Int32("root id")};
    in.Int32("header id");  // only remoting messages carry headers; a plain object graph has -1
    const std::size_t versionOffset = in.Offset();
    const std::int32_t major = in.Int32("major version");
    const std::int32_t minor = in.Int32("minor version");
    if (major != wire::kMajorVersion || minor != wire::kMinorVersion) {
        in.Reject(versionOffset, fmt::format("unsupported format version {}.{}", major, minor));
    }
    return header;
}

// Until ReadMemberInfo has made both of its type passes, Boolean here is only a placeholder.
struct MemberInfo {
    std::string name;
    MemberType type = MemberType::Boolean;
};

// Sorting puts equal names side by side. It sorts views, so the members keep their stream order,
// which the later passes depend on. Without this check FindMember would return the first of two
// equal names and hide the second.
void RejectDuplicateNames(ByteReader& in, std::size_t offset,
                          const std::vector<MemberInfo>& members) {
    std::vector<std::string_view> names;
    names.reserve(members.size());
    for (const MemberInfo& member : members) names.push_back(member.name);
    std::sort(names.begin(), names.end());
    const auto twice = std::adjacent_find(names.begin(), names.end());
    if (twice != names.end()) in.Reject(offset, fmt::format("member '{}' appears twice", *twice));
}

// The members as far as the class record describes them; values are read afterwards.
std::vector<MemberInfo> ReadMemberInfo(ByteReader& in) {
    const std::size_t countOffset = in.Offset();
    const std::int32_t count = in.Int32("member count");
    // Remaining is measured after the count itself was read. With 10 bytes left, 10 / 3 allows at
    // most 3 members. A count of zero is accepted.
    if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / kMinBytesPerMember) {
        in.Reject(countOffset, fmt::format("member count {} does not fit in the {} bytes left",
                                           count, in.Remaining()));
    }

    std::vector<MemberInfo> members(static_cast<std::size_t>(count));
    const std::size_t namesOffset = in.Offset();
    for (MemberInfo& member : members) member.name = in.String("member name");
    RejectDuplicateNames(in, namesOffset, members);

    for (MemberInfo& member : members) {
        const std::size_t typeOffset = in.Offset();
        const std::uint8_t binaryType = in.Byte("member type");
        // Strings are settled in this pass; primitives keep their placeholder until the next loop,
        // because the stream lists all binary types before the first primitive type.
        if (binaryType == wire::kString) {
            member.type = MemberType::String;
        } else if (binaryType != wire::kPrimitive) {
            in.Reject(typeOffset,
                      fmt::format("member '{}' has binary type {}; only primitive and string "
                                  "members are supported",
                                  member.name, binaryType));
        }
    }
    // Only primitive members carry a primitive type, in member order.
    for (MemberInfo& member : members) {
        if (member.type == MemberType::String) continue;
        const std::size_t typeOffset = in.Offset();
        const std::uint8_t primitiveType = in.Byte("primitive type");
        const auto known = wire::MemberTypeOf(primitiveType);
        if (!known) {
            in.Reject(typeOffset,
                      fmt::format("member '{}' has primitive type {}; only Boolean, Int32, Single "
                                  "and Double are supported",
                                  member.name, primitiveType));
        }
        member.type = *known;
    }
    return members;
}

// Reads one value at the cursor, so calls must follow member order. The name serves only the error
// message.
Value ReadValue(ByteReader& in, Ids& ids, const std::string& name, MemberType type) {
    const std::size_t offset = in.Offset();
    switch (type) {
        case MemberType::Boolean: {
            const std::uint8_t byte = in.Byte("Boolean value");
            if (byte > 1)
                in.Reject(offset, fmt::format("member '{}' is {}, not 0 or 1", name, byte));
            return byte == 1;
        }
        case MemberType::Int32:
            return in.Int32("Int32 value");
        case MemberType::Single:
            // Reinterprets the bits without a numeric conversion: 00 00 80 3F is read as
            // 0x3F800000, which is 1.0f.
            return std::bit_cast<float>(in.UInt32("Single value"));
        case MemberType::Double:
            return std::bit_cast<double>(in.UInt64("Double value"));
        case MemberType::String: {
            in.ExpectRecord(wire::kBinaryObjectString, "BinaryObjectString");
            // The id is read as an argument, before Claim runs, so the cursor already stands at
            // the text. The reported offset is that of the whole string record.
            ids.Claim(in, offset, in.Int32("string id"), "string");
            return in.String("string value");
        }
    }
    // Reached only for a number outside the enum. Reject does not return, so no value is needed
    // here.
    in.Reject(offset, "unknown member type");
}

ClassRecord ReadRecord(ByteReader& in) {
    Ids ids;
    const Header header = ReadHeader(in);

    ClassRecord record;
    in.ExpectRecord(wire::kBinaryLibrary, "BinaryLibrary");
    const std::size_t libraryIdOffset = in.Offset();
    const std::int32_t libraryId = in.Int32("library id");
    ids.Claim(in, libraryIdOffset, libraryId, "library");
    record.libraryName = in.String("library name");

    in.ExpectRecord(wire::kClassWithMembersAndTypes, "ClassWithMembersAndTypes");
    const std::size_t objectIdOffset = in.Offset();
    const std::int32_t objectId = in.Int32("object id");
    // The single object in the stream has to be the one the header names as root.
    if (objectId != header.rootId) {
        in.Reject(objectIdOffset,
                  fmt::format("object id {} is not the root id {}", objectId, header.rootId));
    }
    ids.Claim(in, objectIdOffset, objectId, "object");
    record.className = in.String("class name");
    auto members = ReadMemberInfo(in);
    const std::size_t classLibraryOffset = in.Offset();
    const std::int32_t classLibraryId = in.Int32("class library id");
    // Only one library record is read, so the class can refer to no other id.
    if (classLibraryId != libraryId) {
        in.Reject(classLibraryOffset, fmt::format("class refers to library {}, the stream has {}",
                                                  classLibraryId, libraryId));
    }

    record.members.reserve(members.size());
    for (MemberInfo& member : members) {
        Value value = ReadValue(in, ids, member.name, member.type);
        // The name is moved out only now, since ReadValue still needed it for its messages.
        record.members.push_back(Member{std::move(member.name), std::move(value)});
    }

    in.ExpectRecord(wire::kMessageEnd, "MessageEnd");
    // Bytes after the end record mean the input is more than one object, so they are refused
    // rather than ignored.
    if (in.Remaining() != 0) {
        in.Reject(in.Offset(),
                  fmt::format("{} bytes of trailing data after MessageEnd", in.Remaining()));
    }
    return record;
}

}  // namespace

// Only Rejected becomes an error result; other exceptions, such as std::bad_alloc, pass through to
// the caller. A partly filled record is dropped on failure.
Result<ClassRecord> Read(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    try {
        return Result<ClassRecord>{ReadRecord(in), {}};
    } catch (const Rejected& rejected) {
        return Fail<ClassRecord>(rejected.reason);
    }
}

}  // namespace engine::nrbf
