#include "platform/system/CoreDumps.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace {

// Whether the process is non-dumpable with no core size, soft or hard.
bool dumpsNothing() {
    rlimit limit{};
    return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 && ::getrlimit(RLIMIT_CORE, &limit) == 0 &&
           limit.rlim_cur == 0 && limit.rlim_max == 0;
}

// In a child: the test program itself stays open to its debugger.
TEST(CoreDumps, AProcessThatForbidsThemDumpsNothing) {
    EXPECT_EXIT(std::exit(platform::CoreDumps::forbid() && dumpsNothing() ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

} // namespace
