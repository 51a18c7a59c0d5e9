#pragma once

#include <filesystem>

namespace platform {

// The user's folders as the XDG conventions name them. Holds no state.
class UserFolders {
public:
    // $HOME when it is absolute, else the home of the user's entry in the password
    // database, else "/".
    [[nodiscard]] static std::filesystem::path home();
    // $XDG_CONFIG_HOME when it is absolute (a relative one is invalid by the XDG rules),
    // else home()/.config.
    [[nodiscard]] static std::filesystem::path configHome();

    // The user's documents folder as the file manager and Qt find it: XDG_DOCUMENTS_DIR of
    // `configHome`/user-dirs.dirs ("$HOME/Dokumente" or an absolute path), else
    // `home`/Documents; `home` itself when that is no existing folder.
    [[nodiscard]] static std::filesystem::path documents(const std::filesystem::path& home,
                                                         const std::filesystem::path& configHome);
    // The same for the current user.
    [[nodiscard]] static std::filesystem::path documents();
};

} // namespace platform
