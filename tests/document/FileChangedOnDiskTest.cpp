#include "DocumentTest.h"

#include <filesystem>

using documenttest::DocumentTest;
using documenttest::readFile;
using platform::String;

namespace {

const String password = u"orchid";
const String changedQuestion = u"This document\u2019s file has been changed by another "
                               u"application since you opened or saved it.";

// Another program (another instance, a synchronised folder) changes the document's file
// while it is open.
class FileChangedOnDisk : public DocumentTest {
protected:
    std::filesystem::path path = folder / "notes.sealscribe";

    std::shared_ptr<MyDocument> savedDocument(const std::string& name, const String& body) {
        auto document = newDocumentWithPassword(password);
        document->myTextView()->userTypeText(body);
        save(document, name);
        return document;
    }

    // The other program's version: a document of its own, moved over the file.
    platform::Data replaceByAnotherDocument() {
        savedDocument("other.sealscribe", u"Theirs.")->close();
        loop.runUntilIdle();
        std::filesystem::rename(folder / "other.sealscribe", path);
        return readFile(path);
    }

    // Written in place: the same inode, another time.
    platform::Data rewriteInPlace() {
        const auto bytes = readFile(path);
        documenttest::writeFile(path, bytes);
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                                   std::chrono::seconds(5));
        return bytes;
    }
};

TEST_F(FileChangedOnDisk, SaveAsksFirstAndCancelLeavesTheOtherVersion) {
    const std::pair<const char*, std::function<platform::Data()>> changes[] = {
        {"replaced", [this] { return replaceByAnotherDocument(); }},
        {"rewritten in place", [this] { return rewriteInPlace(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        std::filesystem::remove(path);
        const auto document = savedDocument("notes.sealscribe", u"Mine.");
        const auto theirs = change();
        document->myTextView()->userTypeText(u" More.");

        document->saveDocument(nullptr);
        const auto alert = alertOn(document->myWindow());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->informativeText(),
                  u"The changes made by the other application will be lost if you save. Save "
                  u"anyway?");
        EXPECT_EQ(alert->buttonTitles(), (std::vector<String>{u"Save Anyway", u"Cancel"}));
        EXPECT_EQ(alert->defaultButtonIndex(), 1U);
        answerAlert(document->myWindow(), changedQuestion, u"Cancel");
        EXPECT_EQ(readFile(path), theirs);
        EXPECT_TRUE(document->isDocumentEdited());

        document->saveDocument(nullptr);
        answerAlert(document->myWindow(), changedQuestion, u"Save Anyway");
        EXPECT_NE(readFile(path), theirs);
        EXPECT_FALSE(document->isDocumentEdited());
        // The version it wrote is its own again.
        document->myTextView()->userTypeText(u"!");
        save(document);
        EXPECT_FALSE(alertOn(document->myWindow()));
        EXPECT_FALSE(document->isDocumentEdited());
        document->close();
        loop.runUntilIdle();
    }
}

TEST_F(FileChangedOnDisk, AutosaveLeavesTheOtherVersionAndTheMark) {
    const auto document = savedDocument("notes.sealscribe", u"Mine.");
    const auto theirs = replaceByAnotherDocument();
    document->myTextView()->userTypeText(u" More.");
    loop.advance(platform::Document::autosaveDelay);
    EXPECT_EQ(readFile(path), theirs);
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_FALSE(alertOn(document->myWindow()));
}

TEST_F(FileChangedOnDisk, ADeletedFileIsWrittenAnewAndSaveAsNeverAsks) {
    const auto document = savedDocument("notes.sealscribe", u"Mine.");
    std::filesystem::remove(path);
    document->myTextView()->userTypeText(u" More.");
    save(document);
    EXPECT_FALSE(alertOn(document->myWindow()));
    EXPECT_TRUE(std::filesystem::exists(path));

    replaceByAnotherDocument();
    document->myTextView()->userTypeText(u"!");
    document->saveDocumentAs(nullptr);
    const auto panel =
        std::dynamic_pointer_cast<platform::SavePanel>(document->myWindow()->attachedSheet());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(
        panel->userChoose(platform::fromUtf8((folder / "copy.sealscribe").string()).value()));
    loop.runUntilIdle();
    EXPECT_FALSE(alertOn(document->myWindow()));
    EXPECT_FALSE(document->isDocumentEdited());
}

// A locked document holding edits writes them at Close, unless the file is another
// program's version now: then it asks the same, and Cancel keeps it open.
TEST_F(FileChangedOnDisk, ALockedDocumentHoldingEditsAsksAtClose) {
    const auto document = savedDocument("notes.sealscribe", u"Mine.");
    document->myTextView()->userTypeText(u" Held.");
    document->lockDocument(nullptr);
    answerAlert(document->myWindow(), u"Lock Document back to the crypted state?", u"OK");
    const auto theirs = replaceByAnotherDocument();

    document->myWindow()->userClose();
    answerAlert(document->myWindow(), changedQuestion, u"Cancel");
    EXPECT_FALSE(document->isClosed());
    EXPECT_EQ(readFile(path), theirs);

    document->myWindow()->userClose();
    answerAlert(document->myWindow(), changedQuestion, u"Save Anyway");
    EXPECT_TRUE(document->isClosed());
    EXPECT_EQ(bodyOnDisk("notes.sealscribe", password), u"Mine. Held.");
}

} // namespace
