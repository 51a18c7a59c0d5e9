/*
 * Builds a FileIdentity from stat data only for a regular file; the path form stats without
 * opening and gives none when the stat fails or the entry is no regular file.
 */
#include "platform/base/FileIdentity.h"

namespace platform {

std::optional<FileIdentity> FileIdentity::ofRegularFile(const struct stat& status) {
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    // Seconds and nanoseconds fold into one count: 2 s and 5 ns give 2000000005.
    return FileIdentity{
        .device = static_cast<std::uint64_t>(status.st_dev),
        .inode = static_cast<std::uint64_t>(status.st_ino),
        .size = static_cast<std::int64_t>(status.st_size),
        .modificationTime = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                            static_cast<std::int64_t>(status.st_mtim.tv_nsec),
    };
}

std::optional<FileIdentity> FileIdentity::ofRegularFileAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return ofRegularFile(status);
}

} // namespace platform
