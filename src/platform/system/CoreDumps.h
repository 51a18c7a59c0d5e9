#pragma once

#include "platform/base/Result.h"

namespace platform {

// Keeps the program's memory, which holds passwords and decrypted bodies, out of core
// files and away from other processes of the same user.
class CoreDumps {
public:
    // Makes the process non-dumpable (no core file; only root may attach a debugger or
    // read its memory through /proc) and sets RLIMIT_CORE to 0, soft and hard, for a
    // system that dumps even such processes to a root-owned file or a crash handler. Fails
    // with the errno of the first call that failed; the other is made all the same.
    [[nodiscard]] static Result<> forbid();
};

} // namespace platform
