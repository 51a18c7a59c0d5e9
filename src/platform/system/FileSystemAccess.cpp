/*
 * Decides whether a granted file URL can be used now by checking, without opening it, that a
 * regular file is at its path.
 */
#include "platform/system/FileSystemAccess.h"

#include "platform/base/FileIdentity.h"
#include "platform/base/PosixPath.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool FileSystemAccess::startAccessingSecurityScopedResource(const URL& url) {
    const auto granted = grantFor(url);
    const auto path = url.isFileURL() ? url.path() : std::nullopt;
    const auto bytes = path ? posixPath(*path) : std::nullopt;
    // Refuses when grantFor gives nothing, when the URL is not a file URL or has no POSIX path,
    // and when no regular file is there.
    if (!granted || !bytes || !FileIdentity::ofRegularFileAt(*bytes))
        return false;
    return ::faccessat(AT_FDCWD, bytes->c_str(), R_OK, AT_EACCESS) == 0;
}

void FileSystemAccess::stopAccessingSecurityScopedResource(const URL& /*url*/) {}

} // namespace platform
