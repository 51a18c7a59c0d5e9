#pragma once

#include "platform/base/String.h"
#include "platform/base/URL.h"

#include <filesystem>
#include <optional>

namespace platform {

// Where an open or save panel starts when its owner names no folder, or one that is gone:
// the folder the user last chose in during this run, else the user's documents folder;
// never the process's working folder. The environment holds one, so that each test starts
// with none chosen.
class PanelFolders {
public:
    // The folder that holds the item; none for an item without a file path.
    [[nodiscard]] static std::optional<URL> folderOf(const URL& item);
    // Whether the URL names an existing folder.
    [[nodiscard]] static bool isFolder(const std::optional<URL>& url);

    [[nodiscard]] URL startingFolder() const;
    // The folder given when it exists, else startingFolder().
    [[nodiscard]] URL startingFolder(const std::optional<URL>& preferred) const;

    // Remembers the folder of an item the user chose in a panel.
    void userChose(const URL& item);

    // The user's documents folder; none, the default, finds it by the XDG conventions
    // (UserFolders::documents).
    void setDocumentsFolder(std::optional<std::filesystem::path> folder) {
        documents_ = std::move(folder);
    }

private:
    std::optional<URL> lastChosenIn_;
    std::optional<std::filesystem::path> documents_;
};

} // namespace platform
