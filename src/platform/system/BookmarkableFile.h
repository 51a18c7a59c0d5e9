#pragma once

#include "platform/base/FileIdentity.h"
#include "platform/base/Result.h"

#include <string>

namespace platform {

// The regular file at a path, as bookmark data names one: looked at (stat, links followed)
// and never opened, so that a FIFO or a device cannot block the caller. Anything else is
// refused with what it is, for a person ("“Notes.sealscribe” is a named pipe (FIFO), not a
// regular file."); the refusal's cause is ENOENT only when nothing at all is at the path.
class BookmarkableFile {
public:
    [[nodiscard]] static Result<FileIdentity> identityAt(const std::string& path);
};

} // namespace platform
