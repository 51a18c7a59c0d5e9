/*
 * Turns off core dumps in two independent ways, always trying both and keeping the errno of the
 * first failure.
 */
#include "platform/system/CoreDumps.h"

#include <cerrno>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace platform {

Result<> CoreDumps::forbid() {
    int error = 0;
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0)
        error = errno;
    const rlimit none{0, 0};
    // The errno is taken only when no earlier error was kept.
    if (::setrlimit(RLIMIT_CORE, &none) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return failure(Error::fromErrno(error));
    return {};
}

} // namespace platform
