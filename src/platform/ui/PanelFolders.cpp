/*
 * Works out where open and save panels start: the folder of the user's last choice while it still
 * exists, else the documents folder, else the root.
 */
#include "platform/ui/PanelFolders.h"

#include "platform/base/FileManager.h"
#include "platform/base/UserFolders.h"

namespace platform {

std::optional<URL> PanelFolders::folderOf(const URL& item) {
    const auto path = item.isFileURL() ? item.path() : std::nullopt;
    // E.g. "/a/b.txt" gives "/a"; "/b.txt" has its slash at 0 and gives "/"; a non-file URL or a
    // path without a slash gives none.
    const auto slash = path ? path->rfind(u'/') : String::npos;
    if (slash == String::npos)
        return std::nullopt;
    return URL::fileURLWithPath(slash == 0 ? u"/" : path->substr(0, slash));
}

bool PanelFolders::isFolder(const std::optional<URL>& url) {
    const auto path = url && url->isFileURL() ? url->path() : std::nullopt;
    bool isDirectory = false;
    return path && FileManager::defaultManager().fileExistsAtPath(*path, &isDirectory) &&
           isDirectory;
}

URL PanelFolders::startingFolder() const {
    if (isFolder(lastChosenIn_))
        return *lastChosenIn_;
    // The documents path is converted with fromUtf8; when that fails, or no URL can be made from
    // it, the root is used.
    const auto documents = documents_ ? *documents_ : UserFolders::documents();
    const auto path = fromUtf8(documents.string());
    const auto url = path ? URL::fileURLWithPath(*path) : std::nullopt;
    return url.value_or(*URL::fileURLWithPath(u"/"));
}

URL PanelFolders::startingFolder(const std::optional<URL>& preferred) const {
    return isFolder(preferred) ? *preferred : startingFolder();
}

void PanelFolders::userChose(const URL& item) {
    if (auto folder = folderOf(item))
        lastChosenIn_ = std::move(folder);
}

} // namespace platform
