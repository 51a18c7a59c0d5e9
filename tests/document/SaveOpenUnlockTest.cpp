/*
 * Tests the round trip of a password-protected document. The fixture's helper creates a document,
 * types into it, moves it and saves it. Each test then reopens and unlocks it, or reads the saved
 * archive directly. A reopened document starts locked in a fixed-size, centred window with the
 * password field showing. The right password brings back the body, the frame and the editing
 * controls, while an empty or wrong password leaves the document locked. Other tests cover file
 * modes, fresh random fields on each save, menu validation while locked, settings applied to the
 * body view, and the arithmetic of the locked frame.
 */
#include "DocumentTest.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/ui/MenuItem.h"

#include <limits>
#include <sys/stat.h>

using documenttest::DocumentTest;
using documenttest::readFile;
using documenttest::writeFile;
using platform::Rect;
using platform::String;

namespace {

class SaveOpenUnlock : public DocumentTest {
protected:
    // A document with a password and a body, moved by the user and saved as notes.
    std::shared_ptr<MyDocument> savedDocument(const String& body = u"Secret body") {
        // Every test in this file later unlocks with this same password, orchid.
        auto document = newDocumentWithPassword(u"orchid");
        document->myTextView()->userTypeText(body);
        document->myWindow()->userMove({150, 120});
        // The document stays open after the save, so each caller decides whether to close it or
        // keep editing.
        save(document, "notes.sealscribe");
        return document;
    }

    // When the archive's root is not a dictionary, an empty one is returned, so the lookups in a
    // test fail through contains rather than through a null dereference.
    static platform::Dictionary dictionaryOf(const platform::Data& file) {
        const auto root = platform::KeyedUnarchiver::unarchiveObjectWithData(file);
        return root.dictionary() ? *root.dictionary() : platform::Dictionary();
    }

    // Centres a throwaway window that has the same frame, so the expected position comes from the
    // platform's own centring rule and is not recomputed here.
    static platform::Rect centred(const Rect& frame) {
        platform::Window reference(frame);
        reference.center();
        return reference.frame();
    }
};

TEST_F(SaveOpenUnlock, ReopensLockedAndUnlocksWithItsPassword) {
    const auto saved = savedDocument();
    EXPECT_FALSE(saved->isDocumentEdited());
    // The frame is recorded before closing, so the unlocked window can be compared with the place
    // the user moved it to.
    const Rect frameAtSave = saved->myWindow()->frame();
    saved->close();

    const auto document = open("notes.sealscribe");
    ASSERT_TRUE(document);
    const auto window = document->myWindow();
    EXPECT_FALSE(document->isDecrypted());
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(document->modernToolbar()->isVisible());
    EXPECT_FALSE(platform::SharedFontManager::sharedFontManager()->isEnabled());
    // While locked, the window is pinned to 480 by 270: its minimum and maximum sizes agree, and
    // it shows no resize indicator.
    EXPECT_EQ(window->frame().size, window->minSize());
    EXPECT_EQ(window->minSize(), (platform::Size{480, 270}));
    EXPECT_EQ(window->maxSize(), window->minSize());
    EXPECT_FALSE(window->showsResizeIndicator());
    // Comparing the frame with a centred copy of itself checks the placement whatever the screen
    // size is.
    EXPECT_EQ(window->frame(), centred(window->frame()));
    EXPECT_FALSE(document->passwordToDecryptField()->superview()->isHidden());
    EXPECT_TRUE(document->myScrollView()->isHidden());
    EXPECT_FALSE(window->attachedSheet());

    unlock(document, u"orchid");
    EXPECT_TRUE(document->isDecrypted());
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(document->modernToolbar()->isVisible());
    // Unlocking brings back the moved frame that was saved, replacing the centred frame used while
    // locked.
    EXPECT_EQ(window->frame(), frameAtSave);
    EXPECT_EQ(document->myTextView()->string(), u"Secret body");
    EXPECT_EQ(window->firstResponder(), document->myTextView());
    EXPECT_TRUE(platform::SharedFontManager::sharedFontManager()->isEnabled());
    // Once the document is open, the maximum width is unbounded again.
    EXPECT_EQ(window->maxSize().width, std::numeric_limits<float>::max());
    EXPECT_TRUE(window->showsResizeIndicator());
    // After use, the typed password is emptied from both the field and the bound property.
    EXPECT_EQ(document->passwordToDecryptField()->stringValue(), u"");
    EXPECT_EQ(document->plainPasswordInserted(), String());
    EXPECT_TRUE(document->passwordToDecryptField()->superview()->isHidden());
    EXPECT_FALSE(document->myScrollView()->isHidden());
    EXPECT_FALSE(document->decryptProgressIndicator()->isAnimating());
    EXPECT_TRUE(document->decryptProgressIndicator()->isHidden());
}

// Other users of the machine could copy the cipher text and guess passwords at leisure.
TEST_F(SaveOpenUnlock, ANewFileIsItsOwnersAloneAndASaveKeepsTheFilesMode) {
    const auto modeOf = [](const std::filesystem::path& path) {
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        // Masking with 07777 drops the file type bits, so only permission bits, including setuid,
        // setgid and sticky, are compared.
        return status.st_mode & 07777;
    };
    // Under a umask of 022 a plain new file would get 0644, so the 0600 expected below must come
    // from the program itself. The previous mask is put back after the second save.
    const mode_t umask = ::umask(022);
    const auto document = savedDocument();
    EXPECT_EQ(modeOf(folder / "notes.sealscribe"), 0600u);
    // Shared on purpose with the user's group.
    ASSERT_EQ(::chmod((folder / "notes.sealscribe").c_str(), 0640), 0);
    document->myTextView()->userTypeText(u" and more");
    // This save rewrites an existing file, so it must keep the 0640 set above rather than reset
    // the mode to 0600.
    save(document);
    ::umask(umask);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(modeOf(folder / "notes.sealscribe"), 0640u);
}

TEST_F(SaveOpenUnlock, EmptyAndWrongPasswordsLeaveItLocked) {
    savedDocument()->close();
    const auto document = open("notes.sealscribe");
    const auto window = document->myWindow();

    // An empty password brings up no alert and leaves the stored password empty.
    unlock(document, u"");
    EXPECT_FALSE(window->attachedSheet());
    EXPECT_EQ(document->plainPassword(), u"");

    // The document is marked edited before the wrong attempt; the check after the alert shows that
    // the mark does not survive a failed unlock.
    document->updateChangeCount(platform::ChangeDone);
    unlock(document, u"orchie");
    const auto alert = alertOn(window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->informativeText(), u"You inserted a wrong password.\nTo access this document "
                                        u"you must insert exactly the password used to protect it");
    EXPECT_EQ(alert->buttonTitles(), std::vector<String>{u"OK"});
    answerAlert(window, u"Wrong Password", u"OK");
    EXPECT_FALSE(document->isDecrypted());
    // The wrong password stays in both plainPassword and the field.
    EXPECT_EQ(document->plainPassword(), u"orchie");
    EXPECT_EQ(document->passwordToDecryptField()->stringValue(), u"orchie");
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(document->myScrollView()->isHidden());
    // After a failed attempt there is no decrypted body data.
    EXPECT_EQ(document->myTextViewData(), std::nullopt);

    // The right password still works after a failed one.
    unlock(document, u"orchid");
    EXPECT_TRUE(document->isDecrypted());
    EXPECT_EQ(document->myTextView()->string(), u"Secret body");
}

// A rejected password must not become the password of the next save.
TEST_F(SaveOpenUnlock, SubmissionToAnUnlockedDocumentChangesNothing) {
    savedDocument()->close();
    const auto document = open("notes.sealscribe");
    unlock(document, u"orchid");

    // Sets the bound value directly and calls the action as the button would, without going
    // through the unlock helper.
    document->setPlainPasswordInserted(u"intruder");
    document->submitPasswordToDecrypt(nullptr);
    loop.runUntilIdle();
    EXPECT_FALSE(document->myWindow()->attachedSheet());
    EXPECT_EQ(document->plainPassword(), u"orchid");

    // Saving, then reopening with the original password, proves the rejected value did not become
    // the file's password.
    save(document);
    document->close();
    const auto again = open("notes.sealscribe");
    unlock(again, u"orchid");
    EXPECT_TRUE(again->isDecrypted());
}

TEST_F(SaveOpenUnlock, EverySaveDrawsAFreshSaltIVAndCheck) {
    const auto document = savedDocument();
    const auto first = readFile(folder / "notes.sealscribe");
    save(document);
    const auto second = readFile(folder / "notes.sealscribe");
    // The bytes of the first save are kept under another name, so both versions can be reopened
    // below.
    writeFile(folder / "first.sealscribe", first);

    const auto one = dictionaryOf(first);
    const auto two = dictionaryOf(second);
    // Each of these keyed values must be present in both archives and differ between two saves of
    // the same body and password.
    for (const auto* key : {u"salt", u"IV", u"rc", u"sha1-rc", u"textData", u"crDate", u"crMAC"}) {
        SCOPED_TRACE(platform::toUtf8Lossy(key));
        ASSERT_TRUE(one.contains(key) && two.contains(key));
        EXPECT_NE(one.at(key), two.at(key));
    }
    // The salt is 8 bytes, the IV 16, and the SHA-1 digest of the check 20.
    EXPECT_EQ(one.at(u"salt").data()->size(), 8u);
    EXPECT_EQ(one.at(u"IV").data()->size(), 16u);
    EXPECT_EQ(one.at(u"sha1-rc").data()->size(), 20u);
    EXPECT_EQ(one.at(u"appversion").unsignedLongLongValue(), 20400u);

    document->close();
    for (const auto* name : {"first.sealscribe", "notes.sealscribe"}) {
        const auto reopened = open(name);
        unlock(reopened, u"orchid");
        EXPECT_EQ(reopened->myTextView()->string(), u"Secret body") << name;
        // Both reopened files give the same creation date, even though the stored crDate bytes
        // differ between the two saves.
        EXPECT_EQ(reopened->myCrDate(), document->myCrDate());
    }
}

// The body's view hands its last keystroke to every reader, without a move of the focus.
TEST_F(SaveOpenUnlock, NoEditIsLost) {
    const auto document = savedDocument(u"First");
    const auto textView = document->myTextView();
    textView->userTypeText(u" and last");
    EXPECT_EQ(document->myWindow()->firstResponder(), textView);
    save(document);
    document->close();

    const auto reopened = open("notes.sealscribe");
    unlock(reopened, u"orchid");
    // The reopened body holds both the saved text and the tail that was typed just before the last
    // save.
    EXPECT_EQ(reopened->myTextView()->string(), u"First and last");
}

TEST_F(SaveOpenUnlock, ALockedDocumentClosesWithoutTheSaveQuestion) {
    savedDocument()->close();
    const auto document = open("notes.sealscribe");
    // Even when edited while locked, the document closes at once, with no save question.
    document->updateChangeCount(platform::ChangeDone);
    document->myWindow()->userClose();
    loop.runUntilIdle();
    EXPECT_TRUE(document->isClosed());

    bool reviewed = false;
    const auto locked = open("notes.sealscribe");
    locked->updateChangeCount(platform::ChangeDone);
    // The callback receives true only when reviewing closed every document; the locked, edited one
    // must not hold it back.
    controller->reviewUnsavedDocuments([&reviewed](bool didCloseAll) { reviewed = didCloseAll; });
    loop.runUntilIdle();
    EXPECT_TRUE(reviewed);
    EXPECT_TRUE(locked->isClosed());
}

TEST_F(SaveOpenUnlock, DocumentCommandsNeedAnUnlockedDocument) {
    // The menu item carries only its action, so validation depends on the action alone.
    const auto validate = [](MyDocument& document, const String& action) {
        platform::MenuItem item(u"", action, u"");
        return document.validateUserInterfaceItem(item);
    };
    const char16_t* const needUnlocked[] = {u"saveDocument:",     u"saveDocumentAs:",
                                            u"documentPassword:", u"revertDocumentToSaved:",
                                            u"runPageLayout:",    u"printDocument:"};
    const auto fresh = newDocumentWithPassword(u"orchid");
    for (const auto* action : needUnlocked)
        EXPECT_EQ(validate(*fresh, action), true) << platform::toUtf8Lossy(action);
    // With isEncrypted unset, revert stays enabled and the document still counts as decrypted.
    fresh->setIsEncrypted(std::nullopt);
    EXPECT_EQ(validate(*fresh, u"revertDocumentToSaved:"), true);
    EXPECT_TRUE(fresh->isDecrypted());
    fresh->setIsEncrypted(platform::Number::boolean(false));
    save(fresh, "notes.sealscribe");
    fresh->close();

    // After reopening, every document command is disabled until the document is unlocked; only the
    // submit action stays enabled.
    const auto locked = open("notes.sealscribe");
    for (const auto* action : needUnlocked)
        EXPECT_EQ(validate(*locked, action), false) << platform::toUtf8Lossy(action);
    EXPECT_EQ(validate(*locked, u"submitPasswordToDecrypt:"), true);
}

TEST_F(SaveOpenUnlock, TheBodyViewTakesItsOptionsFromTheSettings) {
    const auto document = newDocumentWithPassword(u"orchid");
    const auto textView = document->myTextView();
    EXPECT_FALSE(textView->isRulerVisible());
    EXPECT_TRUE(textView->isContinuousSpellCheckingEnabled());
    EXPECT_TRUE(textView->usesAdaptiveColorMappingForDarkAppearance());
    const auto expected =
        platform::SharedFontManager::sharedFontManager()->fontWithName(u"Helvetica", 12);
    EXPECT_EQ(textView->typingAttributes().font, expected);

    // The defaults are registered before a second document is made, and that document then
    // reflects them.
    platform::UserDefaults::standardUserDefaults()->registerDefaults({
        {u"StartupFontFamily", platform::Value(u"No Such Family Anywhere")},
        {u"StartWithRuler", platform::Value(platform::Number::boolean(true))},
        {u"StartWithSpelling", platform::Value(platform::Number::boolean(false))},
    });
    const auto other = newDocument();
    // A font family that does not exist leaves the typing attributes at their defaults.
    EXPECT_EQ(other->myTextView()->typingAttributes(), platform::TextAttributes());
    EXPECT_TRUE(other->myTextView()->isRulerVisible());
    EXPECT_FALSE(other->myTextView()->isContinuousSpellCheckingEnabled());
}

TEST_F(SaveOpenUnlock, LockedFrameKeepsTheTopEdgeToTheWholePoint) {
    // Worked example: y 200 plus height 500.75 puts the top edge at 700.75, which is cut to the
    // whole point 700. The new height of 200 then gives y 500, x stays at 100, and the width 400
    // comes from the size.
    EXPECT_EQ(MyDocument::lockedFrame(Rect(100, 200, 640, 500.75), {400, 200}),
              Rect(100, 500, 400, 200));
    EXPECT_EQ(MyDocument::lockedFrame(Rect(), {}), Rect());
}

} // namespace
