// Save files come from disk and may be damaged or hand-edited: Read must reject or accept any
// bytes without crashing, and whatever it accepts must survive a write and a second read
// unchanged. Records are compared through their bytes so NaN payloads count as equal.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::nrbf;

    const auto first = Read(std::span(data, size));
    if (!first) {
        if (first.error.empty()) std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> written = Write(*first.value);
    const auto second = Read(written);
    if (!second) std::abort();
    if (Write(*second.value) != written) std::abort();
    return 0;
}
