/*
 * Drives the program's document window through the commands a user reaches by keys, menu and
 * toolbar, and checks both the widgets and the document model afterwards. Each test starts from
 * startUnlocked, which finishes the launch, takes the single new document, sets its password
 * through the sheet and types the body text. The helpers then work on the shared document, widget
 * and body fields, which reopen replaces with the reopened file's. Sheets, focus and toolbar
 * validation settle through the event loop, so the helpers poll with waitUntil rather than expect
 * immediate effects. Locking, reverting, export, RTF import, plain-text conversion, read-only
 * mode, the public note, input-method composition and the font and colour panels each get a test.
 */
#include "ProgramFixture.h"
#include "gui/ChunkPlan.h"
#include "gui/ColorPanelDialog.h"
#include "gui/FontPanelDialog.h"
#include "gui/ParagraphLayout.h"
#include "gui/TextEditWidget.h"
#include "platform/base/URL.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/SecureTextField.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QTextBlock>
#include <QToolBar>

namespace {

using platform::String;

// The document's commands as a user reaches them: by keys, the menu bar and the toolbar,
// on an unlocked document of the program.
class DocumentCommandsTest : public guitest::ProgramFixture {
protected:
    // The new document of the launch, its password set and the text typed into its body.
    void startUnlocked(const QString& text) {
        // The document exists only after the launch finishes, so onlyDocument must come after it;
        // each ASSERT stops the helper at the first missing piece so later steps never touch a
        // null pointer.
        program.application()->finishLaunching();
        document = onlyDocument();
        widget = widgetOf(document);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        QDialog* sheet = nullptr;
        // An ASSERT inside a helper returns only from that helper, so ASSERT_NO_FATAL_FAILURE is
        // what stops startUnlocked; the helper hands back the sheet it filled through the out
        // parameter.
        ASSERT_NO_FATAL_FAILURE(typePasswordTwice(widget, sheet));
        click(sheet, "OK");
        ASSERT_NO_FATAL_FAILURE(answerAlert(widget, u"Password accepted"));
        body = controlOf<QTextEdit>(widget, document->myTextView());
        ASSERT_NE(body, nullptr);
        // Keys are sent only once the body holds the focus; sent earlier, they could land in the
        // closing sheet.
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == body; }));
        QTest::keyClicks(body, text);
    }

    void saveAs(const QString& path) {
        // The title carries U+2026, the single ellipsis character, and must match exactly. The
        // save is taken as done once the edited flag clears, which gives later steps a saved
        // baseline.
        choose(widget, "Save As\u2026");
        ASSERT_NO_FATAL_FAILURE(enterFileName(widget, path));
        ASSERT_TRUE(waitUntil([&] { return !document->isDocumentEdited(); }));
    }

    void unlock() {
        auto* password = controlOf<QLineEdit>(widget, document->passwordToDecryptField());
        ASSERT_NE(password, nullptr);
        ASSERT_TRUE(password->isVisible());
        QTest::keyClicks(password, "orchid7");
        // Return submits the password; the body turning visible is the sign the unlock took
        // effect.
        QTest::keyClick(password, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return body->isVisible(); }));
    }

    // Closes the saved document and opens its file again, unlocked.
    void reopen(const QString& path) {
        // closeAndReopen yields a different document object, so widget and body must be looked up
        // again; the old pointers belong to the closed window.
        document = closeAndReopen(widget, path);
        ASSERT_TRUE(document);
        widget = widgetOf(document);
        body = controlOf<QTextEdit>(widget, document->myTextView());
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        ASSERT_NO_FATAL_FAILURE(unlock());
    }

    // Answers the question shown as the window's sheet with the button of that title.
    void answer(const String& message, const QString& button) {
        auto* dialog = sheetOf<gui::AlertDialog>(widget);
        ASSERT_NE(dialog, nullptr) << "no alert " << gui::toQString(message).toStdString();
        EXPECT_EQ(dialog->alert()->messageText(), message);
        click(dialog, button);
        // The wait is for the sheet to be a different one, not just gone, so a sheet shown right
        // after still counts; then for the window to come back in front so the next keys reach it.
        ASSERT_TRUE(waitUntil([&] { return widget->sheets().dialog() != dialog; }));
        ASSERT_TRUE(waitUntil([&] { return isInFront(widget); }));
    }

    [[nodiscard]] QToolBar* toolbar() const { return widget->findChild<QToolBar*>(); }

    // Clicks the toolbar's item once the toolbar's validation has enabled it.
    void clickToolbarItem(const QString& label) {
        QAction* item = nullptr;
        // When labels repeat, the last matching action wins; toolbar() returns the first QToolBar
        // child of the window.
        for (auto* action : toolbar()->actions())
            if (action->text() == label)
                item = action;
        ASSERT_NE(item, nullptr) << "no toolbar item " << label.toStdString();
        // Validation enables items only after events run, so clicking at once could hit a disabled
        // item.
        ASSERT_TRUE(waitUntil([&] { return item->isEnabled(); }));
        QTest::mouseClick(toolbar()->widgetForAction(item), Qt::LeftButton);
    }

    // Types into the public note's sheet, if anything, and closes it.
    void editNote(const QString& text) {
        // With an empty text the sheet is opened and closed untouched, which the note test uses to
        // show that only viewing does not mark the document.
        clickToolbarItem("Note");
        auto* sheet = sheetOf<QDialog>(widget);
        ASSERT_NE(sheet, nullptr);
        auto* note = controlOf<QTextEdit>(sheet, document->myPublicNoteView());
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == note; }));
        QTest::keyClicks(note, text);
        click(sheet, "Close");
        ASSERT_TRUE(waitUntil([&] { return widget->sheets().dialog() == nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return isInFront(widget); }));
    }

    [[nodiscard]] QStringList filesInFolder() const {
        // Only regular files are listed, so a test can tell whether an export wrote anything into
        // the fixture's folder.
        return QDir(folder.path()).entryList(QDir::Files);
    }

    // Shared by the helpers and tests: startUnlocked sets all three, and reopen replaces them with
    // the reopened document's.
    std::shared_ptr<MyDocument> document;
    gui::WindowWidget* widget = nullptr;
    QTextEdit* body = nullptr;
};

TEST_F(DocumentCommandsTest, CtrlLLocksAfterTheQuestionAndThePasswordUnlocks) {
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Secret plans"));
    ASSERT_NO_FATAL_FAILURE(saveAs(folder.filePath("Plans.sealscribe")));
    // Kept so the test can check that the unlock restores the frame the lock shrank.
    const auto unlockedFrame = document->myWindow()->frame();
    ASSERT_TRUE(toolbar()->isVisible());

    // Cancel must leave everything as it was: still decrypted, body and toolbar shown.
    QTest::keyClick(body, Qt::Key_L, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(answer(u"Lock Document back to the crypted state?", "Cancel"));
    EXPECT_TRUE(document->isDecrypted());
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(toolbar()->isVisible());

    QTest::keyClick(body, Qt::Key_L, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(answer(u"Lock Document back to the crypted state?", "OK"));
    ASSERT_TRUE(waitUntil([&] { return !document->isDecrypted(); }));
    auto* password = controlOf<QLineEdit>(widget, document->passwordToDecryptField());
    ASSERT_NE(password, nullptr);
    ASSERT_TRUE(waitUntil([&] { return password->isVisible(); }));
    EXPECT_FALSE(body->isVisible());
    EXPECT_FALSE(toolbar()->isVisible());
    // Locked, the frame takes the window's minimum size and the widget's minimum equals its
    // maximum, so the locked window cannot be resized.
    EXPECT_EQ(document->myWindow()->frame().size, document->myWindow()->minSize());
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == password; }));

    ASSERT_NO_FATAL_FAILURE(unlock());
    EXPECT_TRUE(document->isDecrypted());
    EXPECT_EQ(body->toPlainText(), "Secret plans");
    EXPECT_TRUE(toolbar()->isVisible());
    // The unlock brings back the exact frame from before the lock and lifts the fixed size.
    EXPECT_EQ(document->myWindow()->frame(), unlockedFrame);
    EXPECT_NE(widget->minimumSize(), widget->maximumSize());
}

// An edit that a relocked document holds outlives a wrong password and the unlock; Revert
// then leaves a locked window whose keys go to its password field alone.
TEST_F(DocumentCommandsTest, RelockedEditsOutliveAWrongPasswordAndRevertLocksTheWindow) {
    const QString path = folder.filePath("Plans.sealscribe");
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Secret plans"));
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    // Typed after the save and before the lock, so the locked document still holds an unsaved
    // edit.
    QTest::keyClicks(body, " held");
    QTest::keyClick(body, Qt::Key_L, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(answer(u"Lock Document back to the crypted state?", "OK"));
    auto* password = controlOf<QLineEdit>(widget, document->passwordToDecryptField());
    ASSERT_NE(password, nullptr);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == password; }));
    QTest::keyClicks(password, "wrong99");
    QTest::keyClick(password, Qt::Key_Return);
    answerAlert(widget, u"Wrong Password");
    EXPECT_TRUE(document->isDocumentEdited());
    // After the wrong password its seven characters end up selected, so the right password typed
    // next replaces them rather than appending.
    ASSERT_TRUE(waitUntil([&] { return password->selectionLength() == 7; }));
    ASSERT_NO_FATAL_FAILURE(unlock());
    EXPECT_EQ(body->toPlainText(), "Secret plans held");
    EXPECT_TRUE(document->isDocumentEdited());

    // Revert reads the file again, and the saved file comes back locked even though the window was
    // unlocked.
    choose(widget, "Revert to Saved");
    ASSERT_NO_FATAL_FAILURE(answer(u"Do you want to revert to the most recently saved version "
                                   u"of the document \u201cPlans.sealscribe\u201d?",
                                   "Revert"));
    ASSERT_TRUE(waitUntil([&] { return password->isVisible(); }));
    EXPECT_FALSE(body->isVisible());
    EXPECT_FALSE(toolbar()->isVisible());
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == password; }));
    QTest::keyClicks(QApplication::focusWidget(), "orchid7");
    // Until the password is entered, the text view still holds the text from before the revert,
    // yet the document is no longer marked edited; only the unlock loads the saved text.
    EXPECT_EQ(document->myTextView()->string(), u"Secret plans held");
    EXPECT_FALSE(document->isDocumentEdited());
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return body->isVisible(); }));
    EXPECT_EQ(body->toPlainText(), "Secret plans");
}

TEST_F(DocumentCommandsTest, ExportAsTextWritesOnlyOnceTheWarningIsAnswered) {
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Caff"));
    // QTest types only ASCII by itself; a keyboard with the key sends its text.
    QTest::sendKeyEvent(QTest::Click, body, Qt::Key_Egrave, QString("\u00e8"), Qt::NoModifier);
    QTest::keyClicks(body, " list");
    QTest::keyClick(body, Qt::Key_Return);
    QTest::keyClicks(body, "beans");
    // Compared for equality with the alert's message text, so it must match character for
    // character.
    const String warning = u"Export as Unencripted Text File";

    choose(widget, "Unencrypted Text\u2026");
    ASSERT_NO_FATAL_FAILURE(answer(warning, "Cancel"));
    EXPECT_TRUE(waitUntil([&] { return widget->sheets().dialog() == nullptr; }));
    // After Cancel the folder must still be empty: nothing is written before the warning is
    // answered with Export.
    EXPECT_TRUE(filesInFolder().isEmpty());

    const QString path = folder.filePath("Plain.txt");
    choose(widget, "Unencrypted Text\u2026");
    ASSERT_NO_FATAL_FAILURE(answer(warning, "Export"));
    ASSERT_NO_FATAL_FAILURE(enterFileName(widget, path));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The Return typed into the body comes out as a single newline, and è as its two UTF-8 bytes.
    EXPECT_EQ(file.readAll(), QString("Caff\u00e8 list\nbeans").toUtf8());
    EXPECT_EQ(filesInFolder(), QStringList{"Plain.txt"});
}

TEST_F(DocumentCommandsTest, ImportedRTFReplacesTheSelection) {
    const QString path = folder.filePath("Insert.rtf");
    QFile rtf(path);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    // A raw string keeps the RTF's braces and backslashes as they are; only "new" is bold.
    rtf.write(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Helvetica;}}\f0 brand {\b new} words})");
    rtf.close();
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Keep OLD end"));
    // From the end of "Keep OLD end", twelve characters, four Lefts put the caret at 8, before "
    // end"; three Shift+Lefts then select positions 5 to 8, "OLD".
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(body, Qt::Key_Left);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(body, Qt::Key_Left, Qt::ShiftModifier);

    choose(widget, "RTF\u2026");
    ASSERT_NO_FATAL_FAILURE(enterFileName(widget, path));
    ASSERT_TRUE(waitUntil([&] { return body->toPlainText() == "Keep brand new words end"; }))
        << body->toPlainText().toStdString();
    EXPECT_EQ(document->myTextView()->string(), u"Keep brand new words end");
    // Position 5 is the "b" of "brand", not bold; position 11 is the "n" of "new", bold from the
    // RTF's group.
    EXPECT_FALSE(isBoldAt(body, 5));
    EXPECT_TRUE(isBoldAt(body, 11));
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(DocumentCommandsTest, MakePlainTextByItsKeysDropsTheStylesOnceConfirmed) {
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Some bold"));
    // Selects "bold", the last four characters of "Some bold"; position 6 is its "o".
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(body, Qt::Key_Left, Qt::ShiftModifier);
    choose(widget, "Bold");
    ASSERT_TRUE(isBoldAt(body, 6));
    const String question = u"Converting all the content in plain text?";
    const auto plainTextKeys = Qt::ControlModifier | Qt::ShiftModifier;

    QTest::keyClick(body, Qt::Key_T, plainTextKeys);
    ASSERT_NO_FATAL_FAILURE(answer(question, "Cancel"));
    EXPECT_TRUE(isBoldAt(body, 6));

    QTest::keyClick(body, Qt::Key_T, plainTextKeys);
    ASSERT_NO_FATAL_FAILURE(answer(question, "OK"));
    EXPECT_TRUE(waitUntil([&] { return !isBoldAt(body, 6); }));
    EXPECT_EQ(body->toPlainText(), "Some bold");
    // The conversion counts as an edit, so the window shows itself modified.
    EXPECT_TRUE(widget->isWindowModified());
}

// A composition in the body becomes the document's text, and marks it, only once committed.
// The lock's question takes the focus from a composition in progress, which leaves nothing
// behind, and the locked body takes no commit that comes late.
TEST_F(DocumentCommandsTest, ALockLeavesNoCompositionBehind) {
    // One input-method event: composed is the preedit shown, committed the text inserted; an empty
    // string means none of either.
    const auto send = [this](const QString& composed, const QString& committed) {
        QInputMethodEvent event(composed, {});
        event.setCommitString(committed);
        QCoreApplication::sendEvent(body, &event);
    };
    // Joins the preedit text of every block, so an empty result means no composition is shown
    // anywhere.
    const auto composition = [this] {
        QString shown;
        for (QTextBlock block = body->document()->begin(); block.isValid(); block = block.next())
            shown += block.layout()->preeditAreaText();
        return shown;
    };
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Plans"));
    ASSERT_NO_FATAL_FAILURE(saveAs(folder.filePath("Plans.sealscribe")));
    // The save just before makes the edited flag a clean measure: the preedit "ni" leaves it
    // false, and only the commit of 你 sets it.
    send("ni", "");
    EXPECT_EQ(composition(), "ni");
    EXPECT_FALSE(document->isDocumentEdited());
    send("", QString::fromUtf8("你"));
    EXPECT_TRUE(document->isDocumentEdited());

    send("hao", "");
    // Ctrl+L comes mid-composition; the question's sheet takes the focus, and the preedit "hao"
    // must already be gone before the question is answered.
    QTest::keyClick(body, Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(sheetOf<gui::AlertDialog>(widget), nullptr);
    EXPECT_EQ(composition(), "");
    ASSERT_NO_FATAL_FAILURE(answer(u"Lock Document back to the crypted state?", "OK"));
    ASSERT_TRUE(waitUntil([&] { return !document->isDecrypted(); }));
    EXPECT_EQ(composition(), "");
    // This late commit is dropped by the locked body, as the unlocked text shows: "Plans" plus
    // only the character committed before the lock.
    send("", "x");
    EXPECT_EQ(composition(), "");

    ASSERT_NO_FATAL_FAILURE(unlock());
    EXPECT_EQ(body->toPlainText(), QString::fromUtf8("Plans你"));
    EXPECT_EQ(document->myTextView()->string(), u"Plans\u4F60");
}

TEST_F(DocumentCommandsTest, PreventEditingStopsTypingAndRetitlesItsItem) {
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Fixed"));
    // Found by its first title; after the toggle the title changes, but the QAction pointer stays
    // valid.
    QAction* toggle = menuItem(widget, "Prevent Editing");
    ASSERT_NE(toggle, nullptr);
    toggle->trigger();

    QTest::keyClicks(body, " more");
    QTest::keyClick(body, Qt::Key_Backspace);
    EXPECT_EQ(body->toPlainText(), "Fixed");
    EXPECT_EQ(document->myTextView()->string(), u"Fixed");
    // Emitting aboutToShow makes the menu update its items as if it were opened, without showing
    // it.
    emit qobject_cast<QMenu*>(toggle->parent())->aboutToShow();
    // Mnemonic marks are stripped first, since the title may carry an accelerator marker.
    EXPECT_EQ(gui::Mnemonics::withoutMarks(toggle->text()), "Allow Editing");
    EXPECT_TRUE(menuItem(widget, "Read Only")->isChecked());

    toggle->trigger();
    QTest::keyClicks(body, "!");
    EXPECT_EQ(document->myTextView()->string(), u"Fixed!");
}

TEST_F(DocumentCommandsTest, ThePublicNoteMarksItsEditAndIsSavedWithTheDocument) {
    const QString path = folder.filePath("Noted.sealscribe");
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Body"));
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    ASSERT_FALSE(widget->isWindowModified());

    // Opening and closing the note without typing must not mark the document.
    ASSERT_NO_FATAL_FAILURE(editNote(""));
    EXPECT_FALSE(widget->isWindowModified());
    EXPECT_FALSE(document->isDocumentEdited());

    ASSERT_NO_FATAL_FAILURE(editNote("Key under the mat"));
    EXPECT_TRUE(widget->isWindowModified());
    // The [*] placeholder in the title is how Qt shows the window's modified flag.
    EXPECT_TRUE(widget->windowTitle().endsWith("[*]"));
    // Ctrl+S saves in place, to the path given by the earlier Save As.
    QTest::keyClick(body, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return !document->isDocumentEdited(); }));

    ASSERT_NO_FATAL_FAILURE(reopen(path));
    EXPECT_EQ(document->myPublicTextData(), u"Key under the mat");
    clickToolbarItem("Note");
    auto* sheet = sheetOf<QDialog>(widget);
    ASSERT_NE(sheet, nullptr);
    auto* note = controlOf<QTextEdit>(sheet, document->myPublicNoteView());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->toPlainText(), "Key under the mat");
    EXPECT_FALSE(widget->isWindowModified());
}

// The note lies unencrypted in the file, so anyone can plant a line without end in it: it
// is shown as the body is, in blocks of bounded length, laid out in proportion to it.
TEST_F(DocumentCommandsTest, ALongPublicNoteIsShownInBlocksOfBoundedLength) {
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Body"));
    // 200000 characters in one paragraph: the note must be split into at least length / maxLength
    // chunks, and no block may pass maxLength plus one, since QTextBlock::length counts the
    // block's own separator.
    constexpr std::size_t length = 200000;
    document->setMyPublicTextData(String(length, u'a'));
    clickToolbarItem("Note");
    auto* sheet = sheetOf<QDialog>(widget);
    ASSERT_NE(sheet, nullptr);
    auto* note = dynamic_cast<gui::TextEditWidget*>(
        controlOf<QTextEdit>(sheet, document->myPublicNoteView()));
    ASSERT_NE(note, nullptr);
    EXPECT_GE(note->chunks().breakCount(), length / gui::ChunkPlan::maxLength);
    for (QTextBlock block = note->document()->begin(); block.isValid(); block = block.next())
        EXPECT_LE(static_cast<std::size_t>(block.length()), gui::ChunkPlan::maxLength + 1);
    const auto* layout =
        dynamic_cast<const gui::ParagraphLayout*>(note->document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    // Layout may run in steps; only once everything is measured is the total checked, at most
    // three times the text's length, so layout work stays in proportion to the text.
    ASSERT_TRUE(waitUntil([&] { return layout->isMeasuredInFull(); }));
    EXPECT_LE(layout->charactersLaidOut(), static_cast<long long>(3 * length));
    click(sheet, "Close");
}

// Clicks the list's row of that text, as a user picks it.
void clickRow(QListWidget* list, const QString& text) {
    // An exact match, so a row whose text merely contains the wanted one is not picked.
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // Scrolling first brings the row into the viewport, where the click at its centre lands.
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
}

// QTextCursor::charFormat reports the format of the character before the cursor, so the cursor
// goes one past position to read the character at position.
QTextCharFormat formatAt(QTextEdit* edit, int position) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// The panels as a user works them: a family and a size from the font panel's lists, a
// colour typed into the colour dialog; kept by the file; disabled by a lock.
TEST_F(DocumentCommandsTest, ThePanelsStyleTheSelectionTheFileKeepsItAndALockDisablesThem) {
    const QString path = folder.filePath("Styled.sealscribe");
    ASSERT_NO_FATAL_FAILURE(startUnlocked("Red title"));
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    // Selects "title", positions 4 to 8 of "Red title"; position 0, "R", stays outside the
    // selection.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(body, Qt::Key_Left, Qt::ShiftModifier);

    // Ctrl+T shows the font panel through the event loop, so it is polled from the renderer until
    // it is visible.
    QTest::keyClick(body, Qt::Key_T, Qt::ControlModifier);
    gui::FontPanelDialog* fonts = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        fonts = renderer->textPanels().fontPanel();
        return fonts && fonts->isVisible();
    }));
    ASSERT_NO_FATAL_FAILURE(clickRow(fonts->families(), "DejaVu Serif"));
    ASSERT_NO_FATAL_FAILURE(clickRow(fonts->sizes(), "24"));
    // The model's attributes and the Qt format at the same selected position must both carry the
    // chosen family and size.
    EXPECT_EQ(document->myTextView()->textStorage()->attributedString().attributesAt(4).font,
              platform::Font(u"DejaVu Serif", 24));
    EXPECT_EQ(formatAt(body, 4).fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
    EXPECT_EQ(formatAt(body, 4).fontPointSize(), 24);
    EXPECT_NE(formatAt(body, 0).fontPointSize(), 24);
    EXPECT_EQ(fonts->sample()->text(), "DejaVu Serif Regular, 24 pt");

    choose(widget, "Show Colors");
    gui::ColorPanelDialog* colors = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        colors = renderer->textPanels().colorPanel();
        return colors && colors->isVisible();
    }));
    QLineEdit* html = nullptr;
    // The colour dialog's HTML field is found as the line edit whose text starts with '#'; if
    // several do, the last one wins.
    for (auto* field : colors->findChildren<QLineEdit*>())
        if (field->text().startsWith('#'))
            html = field;
    ASSERT_NE(html, nullptr);
    html->selectAll();
    QTest::keyClicks(html, "#c01020");
    EXPECT_EQ(html->text(), "#c01020");
    EXPECT_EQ(formatAt(body, 4).foreground().color(), QColor(0xc0, 0x10, 0x20));
    EXPECT_FALSE(formatAt(body, 0).foreground().color() == QColor(0xc0, 0x10, 0x20));
    EXPECT_TRUE(widget->isWindowModified());
    // Escape closes the dialog, and the shared colour panel then reports itself hidden too.
    QTest::keyClick(colors, Qt::Key_Escape);
    EXPECT_FALSE(platform::ColorPanel::sharedColorPanel()->isVisible());

    QTest::keyClick(body, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return !document->isDocumentEdited(); }));
    ASSERT_NO_FATAL_FAILURE(reopen(path));
    EXPECT_EQ(formatAt(body, 4).fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
    EXPECT_EQ(formatAt(body, 4).fontPointSize(), 24);
    EXPECT_EQ(formatAt(body, 4).foreground().color(), QColor(0xc0, 0x10, 0x20));
    // The same panel object from before the reopen is still shown, its lists enabled for the new
    // unlocked document.
    EXPECT_TRUE(fonts->isVisible());
    EXPECT_TRUE(fonts->families()->isEnabled());

    QTest::keyClick(body, Qt::Key_L, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(answer(u"Lock Document back to the crypted state?", "OK"));
    ASSERT_TRUE(waitUntil([&] { return !document->isDecrypted(); }));
    // The lock disables the panel's controls instead of closing the panel; the colour panel, shown
    // again while locked, has its HTML field disabled.
    EXPECT_FALSE(fonts->families()->isEnabled());
    EXPECT_FALSE(fonts->sizeField()->isEnabled());
    choose(widget, "Show Colors");
    ASSERT_TRUE(waitUntil([&] { return colors->isVisible(); }));
    EXPECT_FALSE(html->isEnabled());
}

} // namespace
