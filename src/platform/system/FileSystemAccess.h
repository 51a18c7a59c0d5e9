#pragma once

#include "platform/system/FileAccess.h"

namespace platform {

// Access as the file system gives it: starting answers whether the regular file at the URL
// can be opened now for reading by the process's effective ids, under either grant. A
// read-write grant does not ask for writing: a file the user may only read (its mode, or
// read-only media) still opens, as the open panel opens it, and a save then fails with its
// own reason. Nothing is opened, so a FIFO put in the file's place cannot block the caller.
// Stopping has nothing to give back.
class FileSystemAccess : public FileAccess {
public:
    [[nodiscard]] bool startAccessingSecurityScopedResource(const URL& url) override;
    void stopAccessingSecurityScopedResource(const URL& url) override;
};

} // namespace platform
