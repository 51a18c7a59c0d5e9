/*
 * Finds the identity of the regular file at a path with stat alone and, when something else is
 * there or nothing is, builds an error for a person that says what the path holds instead. The
 * error's cause carries the errno only where stat itself failed and the path really lacks an
 * entry.
 */
#include "platform/system/BookmarkableFile.h"

#include "platform/base/FileReader.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {
namespace {

String kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return u"a folder";
    if (S_ISFIFO(mode))
        return u"a named pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"a device";
    if (S_ISSOCK(mode))
        return u"a socket";
    return u"a special file";
}

Error about(const std::string& path, const String& what, std::optional<int> cause) {
    return {FileReader::quotedName(path) + what, cause};
}

// stat failed with `error`.
Error unreachable(const std::string& path, int error) {
    if (error == ELOOP)
        return about(path, u" is a loop of symbolic links.", error);
    // stat follows links, so ENOENT can mean either that no entry exists or that a symbolic link
    // points at nothing; lstat tells them apart.
    if (error == ENOENT) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0)
            return about(path, u" is a symbolic link to nothing.", std::nullopt);
        return about(path, u" does not exist.", error);
    }
    return about(path, u" cannot be looked at: " + Error::fromErrno(error).message, error);
}

} // namespace

Result<FileIdentity> BookmarkableFile::identityAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return failure(unreachable(path, errno));
    // ofRegularFile gives an identity only for a regular file; a folder, pipe, device or socket
    // falls through to the message built from kindOf.
    if (auto identity = FileIdentity::ofRegularFile(status))
        return *identity;
    return failure(
        about(path, u" is " + kindOf(status.st_mode) + u", not a regular file.", std::nullopt));
}

} // namespace platform
