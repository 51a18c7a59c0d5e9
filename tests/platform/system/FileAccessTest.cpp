/*
 * Tests the file-access layer. FileSystemAccess lets a URL be started only after a grant for it,
 * and only while its path is a regular file the process may read. RecordingFileAccess, installed
 * as the shared access, logs every start and stop and refuses when told to. Each test gets a
 * scratch file holding "body", written in SetUp before the test body runs.
 */
#include "platform/system/FileAccess.h"

#include "platform/system/FileSystemAccess.h"
#include "platform/system/RecordingFileAccess.h"
#include "platform/system/SystemEnvironment.h"
#include "support/Files.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileAccess;
using platform::FileSystemAccess;
using platform::RecordingFileAccess;
using platform::URL;
using Grant = FileAccess::Grant;
namespace fs = std::filesystem;

namespace {

URL urlOf(const fs::path& path) {
    // Unwraps the conversion, so every test assumes the scratch path converts to a file URL.
    return URL::fileURLWithPath(testsupport::pathString(path)).value();
}

class FileAccessTest : public testing::Test {
protected:
    testsupport::ScratchFolder folder_;
    // Members are built in the order they are declared, so folder_ must stay above file_, and
    // file_ above url_.
    fs::path file_ = folder_ / "Notes.sealscribe";
    URL url_ = urlOf(file_);

    void SetUp() override { testsupport::writeFile(file_, "body"); }
};

TEST_F(FileAccessTest, TheFileSystemGrantsOnlyWhatAResolvedBookmarkGranted) {
    FileSystemAccess access;
    // The file exists and is readable, yet no grant has been given, so the start is refused.
    EXPECT_FALSE(access.startAccessingSecurityScopedResource(url_));

    // Both grant kinds behave alike. A stop does not take the grant back: a second start after the
    // stop succeeds.
    for (const Grant grant : {Grant::ReadOnly, Grant::ReadWrite}) {
        access.grant(url_, grant);
        EXPECT_TRUE(access.startAccessingSecurityScopedResource(url_));
        access.stopAccessingSecurityScopedResource(url_);
        EXPECT_TRUE(access.startAccessingSecurityScopedResource(url_));
    }
}

TEST_F(FileAccessTest, TheFileSystemRefusesWhatIsNoLongerARegularFile) {
    FileSystemAccess access;
    access.grant(url_, Grant::ReadOnly);
    // The grant stays in place, but the path is checked again on each start: first it is missing,
    // then it is a FIFO rather than a regular file.
    fs::remove(file_);
    EXPECT_FALSE(access.startAccessingSecurityScopedResource(url_));
    // Never opened, so it cannot block.
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    EXPECT_FALSE(access.startAccessingSecurityScopedResource(url_));
}

// Writing is the save's business: it fails then with its own reason.
TEST_F(FileAccessTest, EitherGrantOpensAFileThatMayOnlyBeReadAndNeitherOneThatMayNotBeRead) {
    FileSystemAccess access;
    // Read permission only. Either grant still opens the file, because the start does not ask for
    // write permission.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const Grant grant : {Grant::ReadOnly, Grant::ReadWrite}) {
        access.grant(url_, grant);
        EXPECT_TRUE(access.startAccessingSecurityScopedResource(url_));
    }
    // Root passes the mode checks, so the refusal below could not be observed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file modes refuse nothing to root";
    // Write-only: neither grant opens a file that cannot be read.
    fs::permissions(file_, fs::perms::owner_write);
    for (const Grant grant : {Grant::ReadOnly, Grant::ReadWrite}) {
        access.grant(url_, grant);
        EXPECT_FALSE(access.startAccessingSecurityScopedResource(url_));
    }
}

TEST_F(FileAccessTest, TheRecordingAccessCountsAndRefusesAsTold) {
    const platform::SystemEnvironment environment;
    const auto recording = std::make_shared<RecordingFileAccess>();
    // Installing replaces the process-wide access; the assertion checks that the same object comes
    // back.
    FileAccess::setSharedFileAccess(recording);
    ASSERT_EQ(FileAccess::sharedFileAccess(), recording);

    const URL other = urlOf(folder_ / "other");
    recording->grant(url_, Grant::ReadWrite);
    EXPECT_TRUE(recording->startAccessingSecurityScopedResource(url_));
    EXPECT_FALSE(recording->startAccessingSecurityScopedResource(other));
    recording->setRefusing(true);
    EXPECT_FALSE(recording->startAccessingSecurityScopedResource(url_));
    recording->stopAccessingSecurityScopedResource(url_);

    // Every start is logged in call order, refused ones included: url_ granted, other never
    // granted, then url_ while refusing.
    EXPECT_EQ(recording->starts(), (std::vector<URL>{url_, other, url_}));
    EXPECT_EQ(recording->stops(), std::vector<URL>{url_});

    // Resetting to nullptr must not leave the recording installed, so later tests do not see it.
    FileAccess::setSharedFileAccess(nullptr);
    EXPECT_NE(FileAccess::sharedFileAccess(), recording);
}

} // namespace
