#pragma once

#include "platform/base/Error.h"
#include "platform/base/FileIdentity.h"

#include <optional>

namespace platform {

// A write that replaced the file. The warning, for a person: the file holds the new data,
// but something after the replacement went wrong, so that the change may not survive a
// crash.
struct FileWriteOutcome {
    std::optional<Error> warning;
    // The version of the file that the write made.
    std::optional<FileIdentity> written;
};

} // namespace platform
