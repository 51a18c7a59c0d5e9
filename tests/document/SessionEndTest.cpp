/*
 * Tests how ending the program for a session end treats open documents: edited ones are written in
 * place where possible, and a message is returned for each one that could not be written. The
 * fixture's helper saves a short body under a given name with a shared password, so bodyOnDisk can
 * decrypt the result. One test mixes a document whose quit question is still open, a locked edited
 * one, an untitled one and an unchanged one. The other test moves the file's modification time
 * forward after the save.
 */
#include "DocumentTest.h"

using documenttest::DocumentTest;
using platform::String;

namespace {

const String password = u"orchid";

// A signal or the session manager ends the program: what can be written is written, in
// place, whatever the windows show, and the rest is named.
class SessionEnd : public DocumentTest {
protected:
    std::shared_ptr<MyDocument> savedDocument(const std::string& name) {
        auto document = newDocumentWithPassword(password);
        document->myTextView()->userTypeText(u"Saved.");
        save(document, name);
        return document;
    }
};

TEST_F(SessionEnd, WritesEveryEditedDocumentItCanAndNamesTheRest) {
    app->setLaunchHook({});
    app->finishLaunching();
    const auto asking = savedDocument("asking.sealscribe");
    asking->myTextView()->userTypeText(u" Typed.");
    const auto locked = savedDocument("locked.sealscribe");
    locked->myTextView()->userTypeText(u" Held.");
    // The document is locked after being edited, yet its text must still reach disk when the
    // session ends.
    locked->lockDocument(nullptr);
    answerAlert(locked->myWindow(), u"Lock Document back to the crypted state?", u"OK");
    const auto untitled = newDocumentWithPassword(password);
    untitled->myTextView()->userTypeText(u"Nowhere to go.");
    const auto unchanged = savedDocument("unchanged.sealscribe");
    const auto before = documenttest::readFile(folder / "unchanged.sealscribe");
    // Quit is asking about the first one.
    app->terminate(nullptr);
    loop.runUntilIdle();
    ASSERT_TRUE(alertOn(asking->myWindow()));

    // This runs while quit's alert is still showing, without waiting for that alert to be
    // answered.
    const auto unsaved = app->terminateForSessionEnd();
    EXPECT_FALSE(app->isRunning());
    // Only the untitled document is named, because it has no path to write to.
    EXPECT_EQ(unsaved,
              (std::vector<String>{u"\u201cUntitled\u201d was not saved. It has no file yet."}));
    // The unchanged file is left as it was.
    EXPECT_EQ(documenttest::readFile(folder / "unchanged.sealscribe"), before);
    EXPECT_FALSE(asking->isDocumentEdited());
    // Cancelling the old quit question afterwards must not undo the write that already happened.
    answerAlert(asking->myWindow(),
                u"Do you want to save the changes made to the document "
                u"\u201casking.sealscribe\u201d?",
                u"Cancel");
    // The list is copied first, so closing documents does not change it while the loop runs over
    // it.
    for (const auto& document : std::vector(controller->documents()))
        document->close();
    loop.runUntilIdle();
    EXPECT_EQ(bodyOnDisk("asking.sealscribe", password), u"Saved. Typed.");
    EXPECT_EQ(bodyOnDisk("locked.sealscribe", password), u"Saved. Held.");
}

TEST_F(SessionEnd, AFileAnotherProgramChangedIsLeftAndNamed) {
    const auto document = savedDocument("notes.sealscribe");
    document->myTextView()->userTypeText(u" Typed.");
    // Moving the file's modification time five seconds ahead makes it look changed by another
    // program.
    std::filesystem::last_write_time(folder / "notes.sealscribe",
                                     std::filesystem::last_write_time(folder / "notes.sealscribe") +
                                         std::chrono::seconds(5));
    EXPECT_EQ(app->terminateForSessionEnd(),
              (std::vector<String>{u"\u201cnotes.sealscribe\u201d was not saved. The file was "
                                   u"changed by another application."}));
    // The document the program declined to write stays marked as edited.
    EXPECT_TRUE(document->isDocumentEdited());
}

} // namespace
