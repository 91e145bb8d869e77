// Counts every C++ allocation of the process (the replaced global operator new lives in the
// matching .cpp), so a benchmark can show that a steady frame allocates nothing.
#pragma once

namespace bench {

long AllocationCount();

}  // namespace bench
