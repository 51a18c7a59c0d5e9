#include "platform/system/BookmarkData.h"

#include "platform/base/FileDescriptor.h"
#include "platform/base/FileIdentity.h"
#include "platform/base/FileReader.h"
#include "platform/base/PosixPath.h"
#include "platform/system/BookmarkRecord.h"
#include "platform/system/BookmarkableFile.h"
#include "platform/system/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace platform {
namespace {

// The absolute path of a file URL, when it can name a file.
std::optional<String> filePath(const URL& url) {
    auto path = url.isFileURL() ? url.path() : std::nullopt;
    if (!path || !BookmarkRecord::isUsablePath(*path))
        return std::nullopt;
    return path;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

// The name of the regular file in the folder with that identity. The folder is opened as a
// directory only (O_DIRECTORY refuses anything else before it is opened), and its entries are
// looked at, never opened.
std::optional<std::string> renamedFile(const std::string& folder, const FileIdentity& identity) {
    const int fd =
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    const std::unique_ptr<DIR, DirectoryCloser> directory(::fdopendir(fd));
    if (!directory) {
        ::close(fd);
        return std::nullopt;
    }
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status {};
        if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            FileIdentity::ofRegularFile(status) == identity)
            return std::string(name);
    }
    return std::nullopt;
}

// Neither at its path nor under another name in its folder.
Error notFound(const std::string& path, const std::string& folder) {
    return {FileReader::quotedName(path) + u" is no longer in the folder \u201C" +
                Error::fromUtf8(folder).message + u"\u201D, under its name or another.",
            ENOENT};
}

Result<URL> fileURL(const std::string& path) {
    const auto text = fromUtf8(path);
    auto url = text ? URL::fileURLWithPath(*text) : std::nullopt;
    if (!url)
        return failure(unusablePathReason);
    return *url;
}

// The recorded file, and whether the data should be made again. The file at the path is
// taken when it is the one recorded; else the recorded one under another name in the
// folder; else whatever regular file is at the path now (a save that replaced it, or a
// change in place). A file moved to another folder is not followed.
Result<URL> findFile(const BookmarkRecord& record, bool& stale) {
    const std::string path = *posixPath(record.path);
    const auto atPath = BookmarkableFile::identityAt(path);
    stale = !atPath || *atPath != record.identity;
    if (!stale)
        return fileURL(path);
    const std::string folder = path.substr(0, std::max<std::size_t>(path.rfind('/'), 1));
    if (const auto name = renamedFile(folder, record.identity))
        return fileURL(folder == "/" ? "/" + *name : folder + "/" + *name);
    if (atPath)
        return fileURL(path);
    if (atPath.error().cause == ENOENT)
        return failure(notFound(path, folder));
    return failure(atPath.error());
}

Result<> checkRelation(const BookmarkRecord& record, const std::optional<URL>& relativeToURL) {
    if (!record.documentPath && !relativeToURL)
        return {};
    const auto documentPath = relativeToURL ? filePath(*relativeToURL) : std::nullopt;
    if (!record.documentPath || documentPath != record.documentPath)
        return failure(u"The bookmark belongs to another document.");
    return {};
}

} // namespace

Result<Data> BookmarkData::bookmarkDataWithOptions(const URL& url, std::uint64_t options,
                                                   const std::optional<URL>& relativeToURL) {
    BookmarkRecord record;
    const auto path = filePath(url);
    if (!path)
        return failure(u"Only a file can be bookmarked.");
    const auto identity = BookmarkableFile::identityAt(*posixPath(*path));
    if (!identity)
        return failure(identity.error());
    if (relativeToURL) {
        record.documentPath = filePath(*relativeToURL);
        if (!record.documentPath)
            return failure(u"A bookmark can be made relative to a document file only.");
    }
    record.path = *path;
    record.identity = *identity;
    record.readOnly = (options & BookmarkOptions::creationSecurityScopeAllowOnlyReadAccess) != 0;
    return record.write();
}

Result<URL> BookmarkData::URLByResolvingBookmarkData(const Data& data, std::uint64_t options,
                                                     const std::optional<URL>& relativeToURL,
                                                     bool& bookmarkDataIsStale) {
    bookmarkDataIsStale = false;
    const auto record = BookmarkRecord::read(data);
    if (!record)
        return failure(record.error());
    if (auto related = checkRelation(*record, relativeToURL); !related)
        return failure(related.error());

    bool stale = false;
    const auto url = findFile(*record, stale);
    if (!url)
        return failure(url.error());

    if ((options & BookmarkOptions::resolutionWithSecurityScope) != 0)
        FileAccess::sharedFileAccess()->grant(
            *url, record->readOnly ? FileAccess::Grant::ReadOnly : FileAccess::Grant::ReadWrite);
    bookmarkDataIsStale = stale;
    return *url;
}

} // namespace platform
