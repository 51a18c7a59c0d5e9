/*
 * Tests round trips through BookmarkData: data is made for a file URL and resolved back to a URL,
 * a staleness flag and, on failure, an error message. A file that is still the same at its path
 * resolves there and is not stale. A replaced or changed file at the path also resolves there, but
 * is stale. A file renamed within its folder is found again, and the result is stale. Non-regular
 * files, relative bookmarks, FileAccess grants and garbage data are covered as well. Each fixture
 * instance writes Notes.sealscribe into its own scratch folder before each test.
 */
#include "platform/system/BookmarkData.h"

#include "platform/base/FileIdentity.h"
#include "platform/base/PropertyList.h"
#include "platform/system/BookmarkRecord.h"
#include "platform/system/FileAccess.h"
#include "platform/system/SystemEnvironment.h"
#include "support/Files.h"
#include "support/ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::BookmarkData;
using platform::BookmarkOptions;
using platform::BookmarkRecord;
using platform::Data;
using platform::FileAccess;
using platform::FileIdentity;
using platform::URL;
using testsupport::pathString;
namespace fs = std::filesystem;

namespace {

// readOnly adds the read-only flag to the security scope. The last test checks that these give a
// ReadOnly grant and a ReadWrite grant.
constexpr std::uint64_t readWrite = BookmarkOptions::creationWithSecurityScope;
constexpr std::uint64_t readOnly = BookmarkOptions::creationWithSecurityScope |
                                   BookmarkOptions::creationSecurityScopeAllowOnlyReadAccess;

// value() throws when the path cannot become a file URL, so this helper is only given paths that
// are expected to convert.
URL urlOf(const fs::path& path) {
    return URL::fileURLWithPath(pathString(path)).value();
}

struct Resolved {
    std::optional<URL> url;
    // stale starts true, so an EXPECT_FALSE on it shows that the resolver wrote false.
    bool stale = true;
};

class BookmarkDataTest : public testing::Test {
protected:
    platform::SystemEnvironment environment_;
    testsupport::ScratchFolder folder_;
    fs::path file_ = folder_ / "Notes.sealscribe";
    fs::path document_ = folder_ / "Index.sealscribe";

    void SetUp() override { testsupport::writeFile(file_, "first"); }

    Data bookmark(std::uint64_t options = readWrite,
                  const std::optional<URL>& relativeTo = std::nullopt) const {
        // If creation fails, EXPECT_TRUE records the failure and the test goes on with empty Data,
        // which the garbage test shows never resolves.
        auto data = BookmarkData::bookmarkDataWithOptions(urlOf(file_), options, relativeTo);
        EXPECT_TRUE(data);
        return data.value_or(Data{});
    }

    // Always resolves with resolutionWithSecurityScope; the access test shows that without it no
    // grant is made.
    static Resolved resolve(const Data& data, const std::optional<URL>& relativeTo = std::nullopt) {
        Resolved resolved;
        auto url = BookmarkData::URLByResolvingBookmarkData(
            data, BookmarkOptions::resolutionWithSecurityScope, relativeTo, resolved.stale);
        if (url)
            resolved.url = *url;
        return resolved;
    }
};

TEST_F(BookmarkDataTest, ResolvesToTheFileAtThePathNotStale) {
    const Resolved resolved = resolve(bookmark());
    EXPECT_EQ(resolved.url, urlOf(file_));
    EXPECT_FALSE(resolved.stale);
}

// Whatever replaced or changed the file at the path, fresh data of it follows a later rename.
TEST_F(BookmarkDataTest, AnotherFileAtThePathResolvesStaleAndFreshDataFollowsARename) {
    // Each change leaves a file at the same path that differs from the bookmarked one, whether by
    // inode, size or modification time.
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> change;
    } cases[] = {
        {"a safe save",
         [](const fs::path& file) {
             // Writing a sibling and renaming it over the file puts a new inode at the old path.
             testsupport::writeFile(file.parent_path() / ".save", "second, longer");
             fs::rename(file.parent_path() / ".save", file);
         }},
        {"a change in place", [](const fs::path& file) { testsupport::writeFile(file, "longer"); }},
        {"a new modification time",
         [](const fs::path& file) {
             // Only the timestamp moves back an hour, while the contents and inode stay the same.
             fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is rewritten on each pass because the previous pass renamed it away and then
        // removed it.
        testsupport::writeFile(file_, "first");
        const Data data = bookmark();
        c.change(file_);
        const Resolved resolved = resolve(data);
        EXPECT_EQ(resolved.url, urlOf(file_));
        EXPECT_TRUE(resolved.stale);

        // Data made after the change records the current file, so it is not stale and follows the
        // rename. The old data then has nothing to match in the folder.
        const Data fresh = bookmark();
        EXPECT_FALSE(resolve(fresh).stale);
        const fs::path renamed = folder_ / "Renamed.sealscribe";
        fs::rename(file_, renamed);
        EXPECT_EQ(resolve(fresh).url, urlOf(renamed));
        // The data made before the change knew another file.
        EXPECT_FALSE(resolve(data).url);
        fs::remove(renamed);
    }
}

TEST_F(BookmarkDataTest, ARenameInTheFolderIsFoundAndStale) {
    const Data data = bookmark();
    // A new folder and a file with the same contents as the bookmarked one sit beside the renamed
    // file, and the resolver must still pick the renamed one. The new name also holds a non-ASCII
    // letter.
    fs::create_directory(folder_ / "a folder");
    testsupport::writeFile(folder_ / "another file", "first");
    const fs::path renamed = folder_ / "Renamed \u00e9.sealscribe";
    fs::rename(file_, renamed);

    const Resolved resolved = resolve(data);
    EXPECT_EQ(resolved.url, urlOf(renamed));
    EXPECT_TRUE(resolved.stale);

    // A new file under the old name is not the one recorded.
    testsupport::writeFile(file_, "a new file");
    // Even though a file now exists at the recorded path, the result is the renamed file.
    EXPECT_EQ(resolve(data).url, urlOf(renamed));
}

// Each case turns the path into something that is no longer the bookmarked file. Resolution must
// then fail with a message naming what is there, and must leave stale false.
TEST_F(BookmarkDataTest, WhatIsNoLongerTheFileDoesNotResolveAndSaysWhatIsThere) {
    const struct {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& folder)> change;
        const char* reason;
    } cases[] = {
        {"deleted", [](const fs::path& file, const fs::path&) { fs::remove(file); },
         "\u201CNotes.sealscribe\u201D is no longer in the folder \u201C"},
        {"moved to another folder",
         [](const fs::path& file, const fs::path& folder) {
             fs::create_directory(folder / "elsewhere");
             fs::rename(file, folder / "elsewhere" / file.filename());
         },
         "\u201CNotes.sealscribe\u201D is no longer in the folder \u201C"},
        {"a FIFO in its place",
         [](const fs::path& file, const fs::path&) {
             fs::remove(file);
             // An ASSERT inside a void lambda only returns from the lambda, so the test itself
             // continues.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "\u201CNotes.sealscribe\u201D is a named pipe (FIFO), not a regular file."},
        {"a folder in its place",
         [](const fs::path& file, const fs::path&) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "\u201CNotes.sealscribe\u201D is a folder, not a regular file."},
        {"a link to a device in its place",
         [](const fs::path& file, const fs::path&) {
             fs::remove(file);
             // The reason says "device", so the resolver is expected to follow the link to
             // /dev/null.
             fs::create_symlink("/dev/null", file);
         },
         "\u201CNotes.sealscribe\u201D is a device, not a regular file."},
        {"a link loop in its place",
         [](const fs::path& file, const fs::path&) {
             fs::remove(file);
             // The link's target is its own file name, relative to its folder, so following it
             // loops.
             fs::create_symlink(file.filename(), file);
         },
         "\u201CNotes.sealscribe\u201D is a loop of symbolic links."},
        {"a dangling link in its place",
         [](const fs::path& file, const fs::path&) {
             fs::remove(file);
             fs::create_symlink("gone", file);
         },
         "\u201CNotes.sealscribe\u201D is a symbolic link to nothing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate scratch folder per case keeps pipes, folders and links from one case out of
        // the next.
        const testsupport::ScratchFolder folder;
        const fs::path file = folder / "Notes.sealscribe";
        testsupport::writeFile(file, "first");
        const auto data =
            BookmarkData::bookmarkDataWithOptions(urlOf(file), readWrite, std::nullopt);
        ASSERT_TRUE(data);
        c.change(file, folder.path());

        bool stale = true;
        const auto url = BookmarkData::URLByResolvingBookmarkData(
            *data, BookmarkOptions::resolutionWithSecurityScope, std::nullopt, stale);
        ASSERT_FALSE(url);
        // starts_with is used because the two "no longer in the folder" messages go on past the
        // opening quote, which is all the reason gives. On failure the message is printed as
        // UTF-8.
        EXPECT_TRUE(url.error().message.starts_with(platform::fromUtf8(c.reason).value()))
            << platform::toUtf8Lossy(url.error().message);
        EXPECT_FALSE(stale);
    }
}

// An inode number can be given again to a new file: only the same size and modification
// time make it the bookmarked file.
TEST_F(BookmarkDataTest, AReusedInodeNumberWithAnotherSizeOrTimeIsNotTaken) {
    // The identity is taken from the real file, but the record names a path that does not exist. A
    // match can then come only from the identity. Each altered copy changes one field by one, and
    // each is expected to be refused.
    const auto identity = FileIdentity::ofRegularFileAt(file_.string()).value();
    const auto recordFor = [&](platform::FileIdentity recorded) {
        BookmarkRecord record;
        record.path = pathString(folder_ / "gone.sealscribe");
        record.identity = recorded;
        // value() throws if the record cannot be written.
        return record.write().value();
    };
    auto otherSize = identity;
    otherSize.size += 1;
    auto otherTime = identity;
    otherTime.modificationTime += 1;
    auto otherDevice = identity;
    otherDevice.device += 1;

    EXPECT_EQ(resolve(recordFor(identity)).url, urlOf(file_));
    EXPECT_FALSE(resolve(recordFor(otherSize)).url);
    EXPECT_FALSE(resolve(recordFor(otherTime)).url);
    EXPECT_FALSE(resolve(recordFor(otherDevice)).url);
}

TEST_F(BookmarkDataTest, ADocumentBookmarkResolvesOnlyForItsDocument) {
    // A bookmark relative to a document resolves only with that same document URL. It does not
    // resolve with another document, with no document, or with a non-file URL. A standalone
    // bookmark does not resolve when a document is given.
    const Data relative = bookmark(readWrite, urlOf(document_));
    const Data standalone = bookmark();

    EXPECT_EQ(resolve(relative, urlOf(document_)).url, urlOf(file_));
    EXPECT_FALSE(resolve(relative, urlOf(folder_ / "Other.sealscribe")).url);
    EXPECT_FALSE(resolve(relative).url);
    EXPECT_FALSE(resolve(standalone, urlOf(document_)).url);
    EXPECT_FALSE(resolve(relative, URL::URLWithString(u"http://example.org/Index.sealscribe")).url);
}

TEST_F(BookmarkDataTest, OnlyARegularFileCanBeBookmarkedAndTheRefusalSaysWhy) {
    // The pipe is made before the cases are built, and "a folder" is made before the loop first
    // calls bookmarkDataWithOptions.
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    const struct {
        std::optional<URL> url;
        const char16_t* reason;
    } cases[] = {
        {urlOf(folder_ / "a folder"), u"\u201Ca folder\u201D is a folder, not a regular file."},
        {urlOf(folder_ / "missing"), u"\u201Cmissing\u201D does not exist."},
        {urlOf(folder_ / "fifo"), u"\u201Cfifo\u201D is a named pipe (FIFO), not a regular file."},
        {URL::fileURLWithPath(u"/dev/null"), u"\u201Cnull\u201D is a device, not a regular file."},
        {URL::URLWithString(u"http://example.org/Notes.sealscribe"),
         u"Only a file can be bookmarked."},
    };
    fs::create_directory(folder_ / "a folder");
    for (const auto& c : cases) {
        // fileURLWithPath and URLWithString return optionals, so each URL must exist before the
        // refusal can be checked.
        ASSERT_TRUE(c.url);
        const auto data = BookmarkData::bookmarkDataWithOptions(*c.url, readWrite, std::nullopt);
        ASSERT_FALSE(data) << platform::toUtf8Lossy(c.url->absoluteString());
        EXPECT_EQ(data.error().message, c.reason);
    }
    // A non-file URL as relativeTo is refused even when the file itself is regular.
    EXPECT_FALSE(BookmarkData::bookmarkDataWithOptions(urlOf(file_), readWrite,
                                                       URL::URLWithString(u"http://example.org/")));
}

TEST_F(BookmarkDataTest, ResolvingWithTheScopeGrantsTheBookmarksAccess) {
    // Before any resolution the shared FileAccess holds no grant for the file.
    const auto access = FileAccess::sharedFileAccess();
    EXPECT_FALSE(access->grantFor(urlOf(file_)));

    bool stale = true;
    // With options 0 the bookmark still resolves, but no grant is recorded.
    ASSERT_TRUE(
        BookmarkData::URLByResolvingBookmarkData(bookmark(readOnly), 0, std::nullopt, stale));
    EXPECT_FALSE(access->grantFor(urlOf(file_)));

    resolve(bookmark(readOnly));
    EXPECT_EQ(access->grantFor(urlOf(file_)), FileAccess::Grant::ReadOnly);
    // Resolving a read-write bookmark after a read-only one raises the grant to ReadWrite.
    resolve(bookmark(readWrite));
    EXPECT_EQ(access->grantFor(urlOf(file_)), FileAccess::Grant::ReadWrite);
}

TEST_F(BookmarkDataTest, GarbageDoesNotResolveAndIsNotStale) {
    // The garbage cases are empty data, and bytes that begin with the binary property list header
    // and then hold nothing valid. Neither resolves, and neither is reported stale.
    for (const Data& data : {Data{}, platform::dataFromBytes("bplist00 garbage")}) {
        const Resolved resolved = resolve(data);
        EXPECT_FALSE(resolved.url);
        EXPECT_FALSE(resolved.stale);
    }
}

} // namespace
