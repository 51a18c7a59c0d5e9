/*
 * Exercises locking of a password-protected document, either by hand after an OK/Cancel warning or
 * automatically. The automatic lock ends open sheets, print runs and queued panels without running
 * their actions. A locked window shrinks to its minimum size, hides the toolbar and puts focus in
 * the decrypt field; unlocking with the right password restores the frame and the toolbar. Edits
 * typed before locking are held in the locked form and must reach the file on autosave, close or
 * quit. A failing writer keeps the document edited, so close asks again. The fixture saves a
 * document with a known password to notes.sealscribe and reads the file back with that password.
 */
#include "DocumentTest.h"
#include "platform/base/FileWriter.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/TextStorage.h"

#include <cerrno>

using documenttest::DocumentTest;
using platform::String;

namespace {

const String password = u"orchid";
const String lockQuestion = u"Lock Document back to the crypted state?";
const String again =
    u"To browse the document data again you will need to re-insert the master password";

// Fails every write, as a full disk does.
class FullDiskWriter : public platform::FileWriter {
protected:
    // Ignores the descriptor and the data: every call reports ENOSPC, so each save through this
    // writer fails.
    platform::Result<> writeBytes(int, const platform::Data&) override {
        return platform::failure(platform::Error::fromErrno(ENOSPC));
    }
};

class Lock : public DocumentTest {
protected:
    // Most tests start from this document: it holds typed text and was saved once, so it is
    // lockable and not edited.
    std::shared_ptr<MyDocument> savedDocument() {
        auto document = newDocumentWithPassword(password);
        document->myTextView()->userTypeText(u"Secret words.");
        save(document, "notes.sealscribe");
        // Later checks of isDocumentEdited rely on this save having cleared it.
        EXPECT_FALSE(document->isDocumentEdited());
        return document;
    }

    void lockByHand(const std::shared_ptr<MyDocument>& document) {
        document->lockDocument(nullptr);
        // The lock happens only once the warning is answered OK.
        answerAlert(document->myWindow(), lockQuestion, u"OK");
    }

    // Close, answering Save when it asks.
    void closeAnsweringSave(const std::shared_ptr<MyDocument>& document) {
        document->myWindow()->userClose();
        // Closing may queue its save question; running the loop lets it show before the check.
        loop.runUntilIdle();
        // A document whose edits were already saved closes without the question, so Save is
        // answered only when an alert is there.
        if (alertOn(document->myWindow()))
            answerAlert(document->myWindow(),
                        u"Do you want to save the changes made to the document "
                        u"\u201cnotes.sealscribe\u201d?",
                        u"Save");
        EXPECT_TRUE(document->isClosed());
    }

    // What the file holds, read by another document with the password.
    String bodyOnDisk() { return DocumentTest::bodyOnDisk("notes.sealscribe", password); }
};

TEST_F(Lock, ByHandAsksThenLocksAndTheUnlockBringsTheWindowBack) {
    const auto document = savedDocument();
    const auto window = document->myWindow();
    window->setFrame({150, 120, 640, 520}, true);
    const auto frame = window->frame();
    // Kept to show that the lock draws a new salt.
    const auto salt = document->mySalt();

    document->lockDocument(nullptr);
    const auto alert = alertOn(window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->informativeText(), again);
    EXPECT_EQ(alert->buttonTitles(), (std::vector<String>{u"OK", u"Cancel"}));
    EXPECT_EQ(alert->alertStyle(), platform::AlertStyle::Warning);
    // Cancel leaves the document unlocked.
    answerAlert(window, lockQuestion, u"Cancel");
    EXPECT_FALSE(document->isEncrypted()->boolValue());

    lockByHand(document);
    EXPECT_TRUE(document->isEncrypted()->boolValue());
    EXPECT_FALSE(document->modernToolbar()->isVisible());
    // Equal minimum and maximum sizes and no resize indicator keep the locked window at one size.
    EXPECT_EQ(window->frame().size, window->minSize());
    EXPECT_EQ(window->maxSize(), window->minSize());
    EXPECT_FALSE(window->showsResizeIndicator());
    EXPECT_EQ(window->firstResponder(), document->passwordToDecryptField());
    EXPECT_NE(document->mySalt(), salt) << "a fresh salt, IV and check";
    // The document was saved before, so the lock itself leaves it unedited.
    EXPECT_FALSE(document->isDocumentEdited());
    // Still in memory, as the unlock replaces it.
    EXPECT_EQ(document->myTextView()->string(), u"Secret words.");

    unlock(document, password);
    EXPECT_FALSE(document->isEncrypted()->boolValue());
    // The frame set before the lock, {150, 120, 640, 520}, comes back exactly.
    EXPECT_EQ(window->frame(), frame);
    EXPECT_TRUE(document->modernToolbar()->isVisible());
}

TEST_F(Lock, OnlyALockableDocumentLocksAndOnlyOnce) {
    const auto unsaved = newDocumentWithPassword(password);
    // The document was never saved, so none of the three ways in locks it or shows a warning.
    unsaved->lockDocument(nullptr);
    unsaved->doLockDocument();
    unsaved->lockAutomatically();
    loop.runUntilIdle();
    EXPECT_FALSE(alertOn(unsaved->myWindow()));
    EXPECT_FALSE(unsaved->isEncrypted()->boolValue());

    const auto document = savedDocument();
    document->doLockDocument();
    // Taken after the first lock. A second doLockDocument and a lockDocument on the locked
    // document must leave it unchanged and ask nothing.
    const auto remembered = document->myWinRectToUse();
    document->doLockDocument();
    document->lockDocument(nullptr);
    loop.runUntilIdle();
    EXPECT_EQ(document->myWinRectToUse(), remembered);
    EXPECT_FALSE(alertOn(document->myWindow()));
}

TEST_F(Lock, ClearsTheBodysUndoHistory) {
    const auto document = savedDocument();
    document->myTextView()->userTypeText(u" Deleted later.");
    ASSERT_TRUE(document->myTextView()->undoManager().canUndo());
    lockByHand(document);
    // The lock drops the typed edit from the history, so nothing can be undone while locked.
    EXPECT_FALSE(document->myTextView()->undoManager().canUndo());
}

// The edits live on in the locked form: Close saves that, and asks nothing.
TEST_F(Lock, ADocumentLockedWithEditsIsSavedInPlaceAtClose) {
    const auto document = savedDocument();
    document->myTextView()->userTypeText(u" Typed after the save.");
    document->lockDocument(nullptr);
    // With unsaved edits, the warning puts the save line before the usual text.
    EXPECT_EQ(alertOn(document->myWindow())->informativeText(),
              u"Before locking the document you need to save it on disk.\n" + again);
    answerAlert(document->myWindow(), lockQuestion, u"OK");
    EXPECT_TRUE(document->isDocumentEdited());

    // No question follows, because the close saves the held edits in the locked form.
    document->myWindow()->userClose();
    loop.runUntilIdle();
    EXPECT_TRUE(document->isClosed());
    EXPECT_EQ(bodyOnDisk(), u"Secret words. Typed after the save.");
}

// Quit saves the held edits without a question, and the window stays until the quit goes
// ahead.
TEST_F(Lock, QuitSavesALockedDocumentsEditsAndClosesItOnlyWhenTheQuitGoesAhead) {
    app->setLaunchHook({});
    app->finishLaunching();
    const auto document = savedDocument();
    document->myTextView()->userTypeText(u" Held.");
    lockByHand(document);
    const auto other = newDocumentWithPassword(password);
    other->myTextView()->userTypeText(u"Unsaved.");
    const auto before = documenttest::readFile(folder / "notes.sealscribe");

    // The first quit saves the locked document at once but closes nothing while the other
    // document's question waits.
    app->terminate(nullptr);
    loop.runUntilIdle();
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_NE(documenttest::readFile(folder / "notes.sealscribe"), before);
    EXPECT_FALSE(document->isClosed());
    answerAlert(other->myWindow(),
                u"Do you want to save the changes made to the document \u201cUntitled\u201d?",
                u"Cancel");
    // Cancel on the other document stops the quit, so the locked one stays open and shown.
    EXPECT_TRUE(app->isRunning());
    EXPECT_FALSE(document->isClosed());
    EXPECT_TRUE(document->myWindow()->isVisible());

    app->terminate(nullptr);
    loop.runUntilIdle();
    answerAlert(other->myWindow(),
                u"Do you want to save the changes made to the document \u201cUntitled\u201d?",
                u"Don't Save");
    // Don't Save lets the quit finish: both documents close, and the file holds the held edit.
    EXPECT_FALSE(app->isRunning());
    EXPECT_TRUE(document->isClosed());
    EXPECT_TRUE(other->isClosed());
    EXPECT_EQ(bodyOnDisk(), u"Secret words. Held.");
}

// Whatever happens to a relocked document holding edits (a wrong password, the right one,
// time for autosave, a failed save), its edits reach the file.
TEST_F(Lock, EditsHeldByALockedDocumentSurviveEveryUnlockAttempt) {
    // Each step checks where the document ends up, so a road that goes wrong fails at that step.
    const auto wrongPassword = [this](const std::shared_ptr<MyDocument>& document) {
        unlock(document, u"wrong!");
        answerAlert(document->myWindow(), u"Wrong Password", u"OK");
        EXPECT_TRUE(document->isEncrypted()->boolValue());
    };
    const auto rightPassword = [this](const std::shared_ptr<MyDocument>& document) {
        unlock(document, password);
        EXPECT_EQ(document->myTextView()->string(), u"Secret words. Held.");
    };
    const auto timeForAutosave = [this](const std::shared_ptr<MyDocument>& document) {
        EXPECT_TRUE(document->isDocumentEdited());
        loop.advance(platform::Document::autosaveDelay);
        EXPECT_FALSE(document->isDocumentEdited());
    };
    using Step = std::function<void(const std::shared_ptr<MyDocument>&)>;
    // Every road ends with a close, after which the file must hold " Held." whatever came before.
    const std::vector<std::pair<const char*, std::vector<Step>>> roads = {
        {"a wrong password", {wrongPassword}},
        {"the right password", {rightPassword}},
        {"the right password, then time for autosave", {rightPassword, timeForAutosave}},
        {"a wrong password, then time for autosave", {wrongPassword, timeForAutosave}},
    };
    for (const auto& [name, steps] : roads) {
        SCOPED_TRACE(name);
        // Removed so that each road's savedDocument writes a fresh file and no earlier road's save
        // counts.
        std::filesystem::remove(folder / "notes.sealscribe");
        const auto document = savedDocument();
        document->myTextView()->userTypeText(u" Held.");
        lockByHand(document);
        for (const auto& step : steps)
            step(document);
        // Some roads leave the document edited, so close asks; others have already saved it, so
        // close is silent. The helper handles both.
        closeAnsweringSave(document);
        EXPECT_EQ(bodyOnDisk(), u"Secret words. Held.");
    }
}

TEST_F(Lock, AFailedAutomaticSaveThenAWrongPasswordStillAsksAtClose) {
    const auto document = savedDocument();
    document->myTextView()->userTypeText(u" Held.");
    // From here on, every save fails, including the one the automatic lock makes.
    document->setFileWriter(std::make_shared<FullDiskWriter>());
    document->lockAutomatically();
    loop.runUntilIdle();
    // The automatic lock's save of the held edits fails, and an alert says so.
    answerAlert(document->myWindow(),
                u"The document \u201cnotes.sealscribe\u201d could not be saved.", u"OK");
    unlock(document, u"wrong!");
    answerAlert(document->myWindow(), u"Wrong Password", u"OK");
    // Neither the failed save nor the wrong password clears the edited state, so close must still
    // ask.
    EXPECT_TRUE(document->isDocumentEdited());

    // With the failing writer gone, the Save answered at close succeeds, as the body on disk
    // shows.
    document->setFileWriter(nullptr);
    closeAnsweringSave(document);
    EXPECT_EQ(bodyOnDisk(), u"Secret words. Held.");
}

// The locked window's field shows plainPasswordInserted: nothing typed in a sheet that the
// lock ended may stay there.
TEST_F(Lock, AutomaticallyEndingAPasswordSheetForgetsWhatWasTypedInIt) {
    const auto document = savedDocument();
    document->documentPassword(nullptr);
    const auto sheet = document->myWindow()->attachedSheet();
    ASSERT_TRUE(sheet);
    const auto fields = documenttest::viewsOf<platform::SecureTextField>(*sheet);
    // The three fields take the current password, the new one and its retype, as the Change answer
    // in a later test shows.
    ASSERT_EQ(fields.size(), 3U);
    fields[0]->userType(password);
    fields[1]->userType(u"tulips");
    fields[2]->userType(u"tulips");

    document->lockAutomatically();
    loop.runUntilIdle();
    EXPECT_TRUE(document->isEncrypted()->boolValue());
    // The sheet ended unanswered, so every entry typed in it is wiped and the password stays the
    // old one.
    EXPECT_EQ(document->plainPasswordInserted(), u"");
    EXPECT_EQ(document->plainPasswordInsertedRetype(), u"");
    EXPECT_EQ(document->plainPasswordPrevious(), u"");
    EXPECT_EQ(document->passwordToDecryptField()->stringValue(), u"");
    EXPECT_EQ(document->plainPassword(), password);
}

// Read again, the document is locked: it looks and acts as when it was opened, and
// nothing the user types or chooses reaches the hidden body.
TEST_F(Lock, RevertLeavesTheWindowLockedAsWhenOpened) {
    const auto document = savedDocument();
    const auto window = document->myWindow();
    const auto body = document->myTextView();
    window->setFrame({150, 120, 640, 520}, true);
    body->userTypeText(u" Discarded.");
    // Revert reads the saved file, and the document comes back locked.
    document->revertDocumentToSaved(nullptr);
    answerAlert(window,
                u"Do you want to revert to the most recently saved version of the document "
                u"\u201cnotes.sealscribe\u201d?",
                u"Revert");

    EXPECT_TRUE(document->isEncrypted()->boolValue());
    EXPECT_FALSE(document->modernToolbar()->isVisible());
    EXPECT_EQ(window->frame().size, window->minSize());
    EXPECT_EQ(window->maxSize(), window->minSize());
    EXPECT_FALSE(window->showsResizeIndicator());
    // The shared font manager stays disabled while the document is locked.
    EXPECT_FALSE(platform::SharedFontManager::sharedFontManager()->isEnabled());
    EXPECT_EQ(window->firstResponder(), document->passwordToDecryptField());
    EXPECT_FALSE(body->undoManager().canUndo());

    const String hidden = body->string();
    body->userTypeText(u"typed");
    body->userDeleteBackward();
    // Undo may go unhandled or do nothing, but it must not change the hidden body.
    EXPECT_FALSE(app->sendAction(u"undo:", nullptr, nullptr) && body->string() != hidden);
    EXPECT_EQ(body->string(), hidden);
    // Typing and undo against the locked body leave the document unedited.
    EXPECT_FALSE(document->isDocumentEdited());

    unlock(document, password);
    EXPECT_EQ(body->string(), u"Secret words.");
    EXPECT_TRUE(document->modernToolbar()->isVisible());
}

TEST_F(Lock, AFailedSaveOfTheLockedEditsShowsWhyAndThenCloseAsks) {
    const auto document = savedDocument();
    document->myTextView()->userTypeText(u" More.");
    lockByHand(document);
    // The lock by hand did not save, so only the save at close meets the failing writer.
    document->setFileWriter(std::make_shared<FullDiskWriter>());

    document->myWindow()->userClose();
    loop.runUntilIdle();
    // The failed save keeps the window open with the edits still pending.
    EXPECT_FALSE(document->isClosed());
    EXPECT_TRUE(document->isDocumentEdited());
    answerAlert(document->myWindow(),
                u"The document \u201cnotes.sealscribe\u201d could not be saved.", u"OK");
    // After the failure alert, close falls back to asking.
    answerAlert(document->myWindow(),
                u"Do you want to save the changes made to the document "
                u"\u201cnotes.sealscribe\u201d?",
                u"Don't Save");
    EXPECT_TRUE(document->isClosed());
    // Don't Save leaves the file as it was first saved.
    EXPECT_EQ(bodyOnDisk(), u"Secret words.");
}

TEST_F(Lock, AutomaticallySkipsWhatCannotBeLocked) {
    const auto unsaved = newDocumentWithPassword(password);
    const auto locked = savedDocument();
    lockByHand(locked);
    // Taken after the hand lock, to show that the automatic lock leaves it alone.
    const auto remembered = locked->myWinRectToUse();
    unsaved->lockAutomatically();
    locked->lockAutomatically();
    loop.runUntilIdle();
    // The unsaved document is skipped by the automatic lock as well.
    EXPECT_FALSE(unsaved->isEncrypted()->boolValue());
    EXPECT_EQ(locked->myWinRectToUse(), remembered);
}

// Nothing of a sheet's action runs on the stop answer: no export is written of a body
// that is locked meanwhile, not even one whose save panel was still to come.
TEST_F(Lock, AutomaticallyEndsEverySheetOfTheWindowUnanswered) {
    const auto document = savedDocument();
    const auto window = document->myWindow();
    document->exportToTEXT(nullptr);
    answerAlert(window, u"Export as Unencripted Text File", u"Export");
    // The export's save panel is up before the lock comes.
    ASSERT_TRUE(std::dynamic_pointer_cast<platform::SavePanel>(window->attachedSheet()));
    // These commands are called while a sheet is attached; whatever they bring on must also be
    // ended by the lock.
    document->editPublicNote(nullptr);
    document->importFromTEXT(nullptr);
    std::shared_ptr<platform::PrintOperation> printing;
    // The presenter keeps the print operation instead of showing it, so its state can be read
    // after the lock.
    platform::PrintOperation::setPresenter(
        [&printing](const std::shared_ptr<platform::PrintOperation>& shown) { printing = shown; });
    document->printDocument(nullptr);
    ASSERT_TRUE(printing);

    document->lockAutomatically();
    loop.runUntilIdle();
    EXPECT_TRUE(document->isEncrypted()->boolValue());
    EXPECT_FALSE(window->attachedSheet());
    // The save panel ended unanswered, so no plain-text export was written.
    EXPECT_FALSE(std::filesystem::exists(folder / "notes.txt"));
    EXPECT_EQ(printing->state(), platform::PrintOperation::State::Cancelled);
}

TEST_F(Lock, AutomaticallyAQueuedExportPanelNeverShows) {
    const auto document = savedDocument();
    const auto window = document->myWindow();
    document->exportToTEXT(nullptr);
    const auto warning = alertOn(window);
    ASSERT_TRUE(warning);
    // The answer queues the save panel; the lock comes first.
    ASSERT_TRUE(warning->userPressButton(u"Export"));
    document->lockAutomatically();
    loop.runUntilIdle();
    EXPECT_TRUE(document->isEncrypted()->boolValue());
    // No panel appears once the loop has run, so the queued one was dropped.
    EXPECT_FALSE(window->attachedSheet());
}

TEST_F(Lock, AutomaticallyAnEditedDocumentIsSavedRightAfter) {
    const auto document = savedDocument();
    document->myTextView()->userTypeText(u" Unsaved.");
    // Unlike the lock by hand, the automatic lock saves the edits as well.
    document->lockAutomatically();
    loop.runUntilIdle();
    EXPECT_TRUE(document->isEncrypted()->boolValue());
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(bodyOnDisk(), u"Secret words. Unsaved.");
}

TEST_F(Lock, AfterAPasswordChangeTheLockUsesTheNewPassword) {
    const auto document = savedDocument();
    document->documentPassword(nullptr);
    answerSheet(document->myWindow(), {password, u"tulips", u"tulips"}, u"Change");
    answerAlert(document->myWindow(), u"Password changed successfuly", u"OK");
    lockByHand(document);
    // The old password now fails, because the lock used the changed one.
    unlock(document, password);
    EXPECT_TRUE(document->isEncrypted()->boolValue());
    answerAlert(document->myWindow(), u"Wrong Password", u"OK");
    unlock(document, u"tulips");
    EXPECT_FALSE(document->isEncrypted()->boolValue());
}

} // namespace
