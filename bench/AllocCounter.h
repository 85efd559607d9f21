// Counts heap allocations: the benchmark programs that link
// AllocCounter.cpp replace the global operator new with a counting one.
#pragma once

namespace vidoka::bench {

// Allocations made through operator new since the program started.
long long AllocationCount();

}  // namespace vidoka::bench
