/*
 * Finds the user's home, configuration and documents folders from the environment, the password
 * database and the desktop's user-dirs.dirs file. documents asks configuredDocuments, which scans
 * that file line by line for the documents key and turns each value into a path with
 * folderOfValue. When that gives nothing it falls back to home/Documents, and to home when the
 * folder does not exist. No state is kept: each call reads the environment and the file afresh.
 */
#include "platform/base/UserFolders.h"

#include "platform/base/FileReader.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The file holds a few lines; a larger one is no file of the desktop's.
constexpr std::size_t largestFile = std::size_t{64} * 1024;
constexpr std::string_view documentsKey = "XDG_DOCUMENTS_DIR=";

// The value of a line of user-dirs.dirs as the shell reads it: in double quotes, with
// backslash escapes, starting with $HOME or "/". None for any other form.
std::optional<fs::path> folderOfValue(std::string_view value, const fs::path& home) {
    // Quotes are stripped only as a pair at both ends; then each backslash keeps the next
    // character as it stands, so \" gives a quote, and a lone trailing backslash stays.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    std::string unescaped;
    for (std::size_t index = 0; index < value.size(); ++index) {
        if (value[index] == '\\' && index + 1 < value.size())
            ++index;
        unescaped.push_back(value[index]);
    }
    constexpr std::string_view homeVariable = "$HOME";
    if (unescaped.starts_with(homeVariable)) {
        const std::string rest = unescaped.substr(homeVariable.size());
        // "$HOMEX" names another variable, not the home folder, so it is refused.
        if (!rest.empty() && rest.front() != '/')
            return std::nullopt;
        // Leading slashes are dropped because appending an absolute path to home would replace
        // home: "$HOME//Docs" gives home/"Docs", and "$HOME/" gives home itself.
        const auto name = rest.find_first_not_of('/');
        return name == std::string::npos ? home : home / rest.substr(name);
    }
    if (unescaped.starts_with('/'))
        return fs::path(unescaped);
    return std::nullopt;
}

// The last assignment holds, as when the shell sources the file.
std::optional<fs::path> configuredDocuments(const fs::path& home, const fs::path& configHome) {
    const auto path = fromUtf8((configHome / "user-dirs.dirs").string());
    if (!path)
        return std::nullopt;
    const auto data = FileReader::readData(*path, largestFile);
    if (!data)
        return std::nullopt;
    std::optional<fs::path> found;
    std::string_view rest = bytesOf(*data);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const auto start = line.find_first_not_of(" \t");
        // Lines that are blank, are comments or set another key are skipped.
        if (start == std::string_view::npos || !line.substr(start).starts_with(documentsKey))
            continue;
        line.remove_prefix(start + documentsKey.size());
        // Trailing spaces, tabs and the CR of a CRLF line go; a value of blanks alone becomes
        // empty and is refused.
        line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
        // Only a value that parses replaces the folder found so far, so a bad later line keeps the
        // earlier folder.
        if (auto folder = folderOfValue(line, home))
            found = std::move(folder);
    }
    return found;
}

} // namespace

fs::path UserFolders::home() {
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

fs::path UserFolders::configHome() {
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    return configured && fs::path(configured).is_absolute() ? fs::path(configured)
                                                            : home() / ".config";
}

fs::path UserFolders::documents(const fs::path& home, const fs::path& configHome) {
    const fs::path folder = configuredDocuments(home, configHome).value_or(home / "Documents");
    std::error_code error;
    // is_directory follows symbolic links and counts an error as no folder, which sends the answer
    // to home.
    return fs::is_directory(folder, error) ? folder : home;
}

fs::path UserFolders::documents() {
    return documents(home(), configHome());
}

} // namespace platform
