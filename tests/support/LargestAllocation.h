#pragma once

#include <cstddef>

namespace testsupport {

// While one lives, operator new records the largest block asked of it and refuses, with
// std::bad_alloc, any block above the ceiling: code that allocates for a size it was only
// told about fails its test instead of exhausting the machine, and code that must survive
// a system without the memory for a large block meets one. One at a time; only in the test
// programs that link LargestAllocation.cpp.
class LargestAllocation {
public:
    explicit LargestAllocation(std::size_t ceiling);
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;
    ~LargestAllocation();

    [[nodiscard]] std::size_t bytes() const;
};

} // namespace testsupport
