#pragma once

#include "platform/base/Data.h"
#include "platform/base/Result.h"
#include "platform/base/URL.h"
#include "platform/system/BookmarkOptions.h"

#include <cstdint>
#include <optional>

namespace platform {

// Bookmark data of files: made from a file URL and resolved back to one in a later run.
// The data is a BookmarkRecord; to the program it is opaque.
//
// Resolving never opens the file or anything else that could block: it looks at the path
// (stat) and, when that is not the recorded file, at the entries of the recorded folder
// (lstat of each), and takes only regular files. A file renamed in its folder is found by
// its device, inode, size and modification time; a file moved to another folder is not
// followed. Whenever the file found is not the one recorded (renamed, replaced by a save,
// changed in place) the data is stale, so that fresh data follows the file from then on.
class BookmarkData {
public:
    // Data for the regular file at a file URL (BookmarkOptions' creation bits), made relative
    // to a document's file URL or to nothing. Fails for anything but a regular file that can
    // be looked at, with what is wrong for a person.
    [[nodiscard]] static Result<Data>
    bookmarkDataWithOptions(const URL& url, std::uint64_t options,
                            const std::optional<URL>& relativeToURL);

    // The file's URL. `bookmarkDataIsStale` is set when the file found is not the one
    // recorded, so that the caller stores fresh data. A failure says for a person why no
    // file was found (damaged data, nothing there, a FIFO or a folder in the file's place,
    // a loop of symbolic links). Data made relative to a document resolves only
    // relative to that document's URL, other data only relative to nothing. With the
    // security scope (BookmarkOptions' resolution bit) the URL is granted the bookmark's
    // access in the shared FileAccess.
    [[nodiscard]] static Result<URL>
    URLByResolvingBookmarkData(const Data& data, std::uint64_t options,
                               const std::optional<URL>& relativeToURL, bool& bookmarkDataIsStale);
};

} // namespace platform
