/*
 * Every read opens without blocking and hands the descriptor to readOpened, which checks with
 * fstat that it is a regular file within the limit, records its identity when asked, turns
 * blocking back on and reads to the end. The readData forms differ only in how the path and its
 * subject are given, and they follow a final symbolic link; readDataAt opens relative to a folder
 * descriptor and does not. Refusals name the subject, system failures keep errno's text, and a
 * failed allocation becomes ENOMEM.
 */
#include "platform/base/FileReader.h"

#include "platform/base/FileDescriptor.h"
#include "platform/base/FileIO.h"
#include "platform/base/PosixPath.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::size_t kibibyte = 1024;
constexpr std::size_t mebibyte = kibibyte * kibibyte;

String asciiNumber(std::size_t number) {
    const std::string digits = std::to_string(number);
    return String(digits.begin(), digits.end());
}

// Uses the largest unit that divides exactly: 64 << 20 gives "64 MiB", 2048 gives "2 KiB", 1536
// gives "1536 bytes", 1 gives "1 byte".
String sizeText(std::size_t bytes) {
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return asciiNumber(bytes / mebibyte) + u" MiB";
    if (bytes >= kibibyte && bytes % kibibyte == 0)
        return asciiNumber(bytes / kibibyte) + u" KiB";
    return asciiNumber(bytes) + (bytes == 1 ? u" byte" : u" bytes");
}

Error notRegular(const String& subject) {
    return {subject + u" is not a regular file.", std::nullopt};
}

// Opening a pipe without a writer, or some devices, would wait: the open does not.
// O_NOCTTY keeps a terminal from becoming the program's own.
int openToRead(int folder, const char* name, int flags) {
    // The caller's flags are added to the fixed ones, as readDataAt adds O_NOFOLLOW.
    return ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
}

// ENXIO is what opening a socket answers.
Error openFailure(int error, const String& subject) {
    return error == ENXIO ? notRegular(subject) : Error::fromErrno(error);
}

// Reads are blocking again: on some file systems (FUSE, NFS) a regular file could
// otherwise answer EAGAIN.
bool makeBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    // False when either call fails, and errno then holds the reason the caller turns into an
    // Error.
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

Result<Data> readOpened(int fd, const String& subject, std::size_t limit,
                        std::optional<FileIdentity>* identity = nullptr) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failure(Error::fromErrno(errno));
    if (!S_ISREG(status.st_mode))
        return failure(notRegular(subject));
    // Before the read: a change while it reads makes the file another version.
    if (identity)
        *identity = FileIdentity::ofRegularFile(status);
    // The size seen by fstat decides the refusal; a limit of 0 admits only an empty file.
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > limit)
        return failure(FileReader::tooLarge(subject, limit));
    if (!makeBlocking(fd))
        return failure(Error::fromErrno(errno));
    Data data;
    try {
        // The reserve can throw bad_alloc for a large file, caught below; readToEnd still gets the
        // limit, and its EFBIG is taken for growth past it.
        data.reserve(static_cast<std::size_t>(size));
        if (auto read = readToEnd(fd, data, limit); !read) {
            if (read.error().cause == EFBIG) // it grew while being read
                return failure(FileReader::tooLarge(subject, limit));
            return failure(std::move(read.error()));
        }
    } catch (const std::bad_alloc&) {
        return failure(Error{subject + u" does not fit in the memory available.", ENOMEM});
    }
    return data;
}

} // namespace

Result<Data> FileReader::readData(const String& path, std::size_t limit) {
    // The identity is computed and dropped, so both forms share one path.
    std::optional<FileIdentity> ignored;
    return readData(path, limit, ignored);
}

Result<Data> FileReader::readData(const String& path, std::size_t limit,
                                  std::optional<FileIdentity>& identity) {
    // A path that posixPath cannot convert fails before anything is opened.
    const auto bytes = posixPath(path);
    if (!bytes)
        return failure(unusablePathReason);
    const String subject = quotedName(*bytes);
    // Flags 0, so a final symbolic link is followed here, unlike readDataAt.
    FileDescriptor file(openToRead(AT_FDCWD, bytes->c_str(), 0));
    if (file.get() < 0)
        return failure(openFailure(errno, subject));
    return readOpened(file.get(), subject, limit, &identity);
}

Result<Data> FileReader::readData(const std::filesystem::path& path, const String& subject,
                                  std::size_t limit) {
    FileDescriptor file(openToRead(AT_FDCWD, path.c_str(), 0));
    if (file.get() < 0)
        return failure(openFailure(errno, subject));
    return readOpened(file.get(), subject, limit);
}

Result<Data> FileReader::readDataAt(int folder, const std::string& name, const String& subject,
                                    std::size_t limit) {
    FileDescriptor file(openToRead(folder, name.c_str(), O_NOFOLLOW));
    // With O_NOFOLLOW a final link fails with ELOOP, reported as not a regular file.
    if (file.get() < 0)
        return failure(errno == ELOOP ? notRegular(subject) : openFailure(errno, subject));
    return readOpened(file.get(), subject, limit);
}

// Takes the last non-empty part: "a/Doc.rtfd/" gives “Doc.rtfd”, and "/" stays “/”.
String FileReader::quotedName(const std::filesystem::path& path) {
    std::filesystem::path name = path.filename();
    if (name.empty()) // "Doc.rtfd/"
        name = path.parent_path().filename();
    if (name.empty()) // "/"
        name = path;
    String text(1, u'\u201C');
    text += Error::fromUtf8(name.string()).message;
    text += u'\u201D';
    return text;
}

Error FileReader::tooLarge(const String& subject, std::size_t limit) {
    return {subject + u" is larger than " + sizeText(limit) + u".", EFBIG};
}

} // namespace platform
