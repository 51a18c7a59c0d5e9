/*
 * Checks how UserFolders::documents picks the documents folder from a user-dirs.dirs file in the
 * config folder. When the file names no usable folder, the expected result is home/Documents, and
 * home itself when that folder is missing too. The fixture builds the home and config folders in a
 * scratch folder. documentsWithDirs rewrites or removes the file before each lookup, so each case
 * sees only its own file.
 */
#include "platform/base/UserFolders.h"

#include "support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using platform::UserFolders;

namespace {

namespace fs = std::filesystem;

class UserFoldersTest : public ::testing::Test {
protected:
    // Every folder a case expects, except home itself, is made here, because a named folder that
    // does not exist gives home instead.
    UserFoldersTest() {
        fs::create_directories(config);
        for (const char* name : {"Documents", "Dokumente", "My Files", "elsewhere"})
            fs::create_directories(home / name);
    }

    fs::path documentsWithDirs(const std::optional<std::string>& dirs) const {
        // The old file goes first so that a std::nullopt case sees no file left by the case before
        // it; removing a missing file just returns false.
        fs::remove(config / "user-dirs.dirs");
        if (dirs)
            std::ofstream(config / "user-dirs.dirs") << *dirs;
        return UserFolders::documents(home, config);
    }

    // scratch is declared before home and config because members are initialized in declaration
    // order, and both paths are built from it.
    testsupport::ScratchFolder scratch;
    fs::path home = scratch / "home";
    fs::path config = scratch / "config";
};

// The cases run in order against the same home, and each one replaces the file. "$HOME/Gone"
// expects home rather than home/Documents, so a named folder that is missing does not fall back to
// the default.
TEST_F(UserFoldersTest, DocumentsAreWhereTheDesktopsUserDirsSayElseInTheHome) {
    const std::string absolute = (home / "elsewhere").string();
    const struct {
        const char* what;
        std::optional<std::string> dirs;
        fs::path expected;
    } cases[] = {
        {"no file", std::nullopt, home / "Documents"},
        {"the usual file",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         home / "Dokumente"},
        {"an escaped space, no newline at the end", "XDG_DOCUMENTS_DIR=\"$HOME/My\\ Files\"",
         home / "My Files"},
        {"an absolute path", "XDG_DOCUMENTS_DIR=\"" + absolute + "\"\n", home / "elsewhere"},
        {"the last line holds",
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\r\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/elsewhere\"\r\n",
         home / "elsewhere"},
        {"the home itself, as a disabled folder is written", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n",
         home},
        {"a commented line", "#XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home / "Documents"},
        {"a relative path, which the rules exclude", "XDG_DOCUMENTS_DIR=\"Dokumente\"\n",
         home / "Documents"},
        {"another variable", "XDG_DOCUMENTS_DIRECTORY=\"$HOME/Dokumente\"\n", home / "Documents"},
        {"a folder that is not there", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", home},
    };
    for (const auto& [what, dirs, expected] : cases)
        EXPECT_EQ(documentsWithDirs(dirs), expected) << what;

    // Removing Documents here checks the last fallback: with no file and no Documents folder the
    // result is home.
    fs::remove(home / "Documents");
    EXPECT_EQ(documentsWithDirs(std::nullopt), home) << "no documents folder at all";
}

} // namespace
