/*
 * Runs the whole program through its Qt windows and checks a document's life from its first
 * password to a reopened locked file, plus the menus' keyboard letters. Each test starts with
 * finishLaunching, which opens a single untitled document whose password sheet must be answered
 * before the body takes keys. Saved files are opened again through the document controller and
 * unlocked in the decrypt field; mnemonicOf and expectLettersOfTheirOwn walk the menu bar and its
 * submenus to check each menu's letters.
 */
#include "ProgramFixture.h"
#include "platform/base/URL.h"
#include "platform/ui/SecureTextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>

namespace {

using platform::String;
using ProgramTest = guitest::ProgramFixture;

TEST_F(ProgramTest, WritesAndReadsBackALockedDocument) {
    const QString path = folder.filePath("Diary.sealscribe");
    program.application()->finishLaunching();
    auto document = onlyDocument();
    ASSERT_TRUE(document);
    auto* widget = widgetOf(document);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));

    // The new document asks for its master password.
    QDialog* sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(typePasswordTwice(widget, sheet));
    click(sheet, "OK");
    answerAlert(widget, u"Password accepted");

    auto* body = controlOf<QTextEdit>(widget, document->myTextView());
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->isVisible());
    QTest::keyClicks(body, "Dear diary");
    // Dear diary has 10 characters; five Shift+Left from the end select diary, location 5 and
    // length 5.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(body, Qt::Key_Left, Qt::ShiftModifier);
    // A selection extended backwards keeps its anchor.
    EXPECT_EQ(document->myTextView()->selectedRange(), (platform::Range{5, 5}));
    // Bold changes the selection's attributes only, so the text stays the same.
    choose(widget, "Bold");
    EXPECT_EQ(document->myTextView()->string(), u"Dear diary");

    choose(widget, "Save As\u2026");
    ASSERT_NO_FATAL_FAILURE(enterFileName(widget, path));
    ASSERT_TRUE(waitUntil([&] { return !document->isDocumentEdited(); }));
    ASSERT_TRUE(QFile::exists(path));

    document = closeAndReopen(widget, path);
    ASSERT_TRUE(document);
    widget = widgetOf(document);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    // A reopened document comes up locked: only the decrypt field shows, the body is hidden and
    // the window is fixed at its minimum size.
    auto* password = controlOf<QLineEdit>(widget, document->passwordToDecryptField());
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->isVisible());
    body = controlOf<QTextEdit>(widget, document->myTextView());
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(document->myWindow()->frame().size, document->myWindow()->minSize());
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize());

    QTest::keyClicks(password, "orchid8");
    QTest::keyClick(password, Qt::Key_Return);
    // orchid8 differs from the orchid7 set when the document was made.
    answerAlert(widget, u"Wrong Password");
    EXPECT_FALSE(document->isDecrypted());

    // The field has the focus back with its text selected: typing replaces it.
    ASSERT_TRUE(waitUntil([&] { return password->selectionLength() == 7; }));
    QTest::keyClicks(password, "orchid7");
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return body->isVisible(); }));
    EXPECT_TRUE(document->isDecrypted());
    EXPECT_FALSE(password->isVisible());
    EXPECT_EQ(body->toPlainText(), "Dear diary");
    // isBoldAt reads the format before position+1, that is of the character at position: 4 is the
    // space and 5 to 9 are diary.
    EXPECT_FALSE(isBoldAt(body, 4));
    for (int position = 5; position < 10; ++position)
        EXPECT_TRUE(isBoldAt(body, position)) << position;
}

// As a new user would: nothing typed after a save is lost, and the keyboard works the
// sheets, the alerts and the Edit commands.
TEST_F(ProgramTest, AnEditAfterASaveIsMarkedAskedAboutAndSaved) {
    const QString path = folder.filePath("Notes.sealscribe");
    program.application()->finishLaunching();
    auto document = onlyDocument();
    auto* widget = widgetOf(document);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));

    QDialog* sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(typePasswordTwice(widget, sheet));
    // Return in the focused password field accepts the sheet as its OK would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto* accepted = sheetOf<gui::AlertDialog>(widget);
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->alert()->messageText(), u"Password accepted");
    // Escape dismisses the one-button alert.
    QTest::keyClick(accepted, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return widget->sheets().dialog() == nullptr; }));

    // The focus is back in the body: the first words typed are not lost.
    auto* body = controlOf<QTextEdit>(widget, document->myTextView());
    ASSERT_NE(body, nullptr);
    // Typing goes to whatever has the focus, so the test waits until the body has it.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == body; }));
    QTest::keyClicks(QApplication::focusWidget(), "First");
    EXPECT_EQ(document->myTextView()->string(), u"First");

    choose(widget, "Save As\u2026");
    auto* panel = sheetOf<gui::PanelDialog>(widget);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->nameFilters(), QStringList{"Sealscribe documents (*.sealscribe)"});
    ASSERT_NO_FATAL_FAILURE(enterFileName(widget, path));
    ASSERT_TRUE(waitUntil([&] { return !document->isDocumentEdited(); }));
    // [*] is Qt's placeholder for the modified mark in the title; right after the save the window
    // is not modified.
    EXPECT_TRUE(widget->windowTitle().endsWith("[*]"));
    EXPECT_FALSE(widget->isWindowModified());

    QTest::keyClicks(body, " second");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(widget->isWindowModified());
    // Ctrl+Z undoes the typed word and the Redo menu item brings it back.
    QTest::keyClick(body, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document->myTextView()->string(), u"First");
    choose(widget, "Redo");
    EXPECT_EQ(document->myTextView()->string(), u"First second");

    // Escape cancels the question; the second time Save writes the edit.
    QTest::keyClick(body, Qt::Key_W, Qt::ControlModifier);
    // Ctrl+W on an edited document asks by an alert sheet before closing.
    auto* question = sheetOf<gui::AlertDialog>(widget);
    ASSERT_NE(question, nullptr);
    QTest::keyClick(question, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return widget->sheets().dialog() == nullptr; }));
    EXPECT_FALSE(document->isClosed());
    choose(widget, "Close");
    question = sheetOf<gui::AlertDialog>(widget);
    ASSERT_NE(question, nullptr);
    // Save writes the edit and closes, leaving no document.
    click(question, "Save");
    ASSERT_TRUE(waitUntil([&] { return program.controller()->documents().empty(); }));
    document.reset();

    // Opened through the controller directly rather than by a panel.
    program.controller()->openDocumentWithContentsOfURL(
        *platform::URL::fileURLWithPath(gui::fromQString(path)), true);
    ASSERT_TRUE(waitUntil([&] { return onlyDocument() && widgetOf(onlyDocument()); }));
    document = onlyDocument();
    widget = widgetOf(document);
    auto* password = controlOf<QLineEdit>(widget, document->passwordToDecryptField());
    ASSERT_NE(password, nullptr);
    QTest::keyClicks(password, "orchid7");
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return document->isDecrypted(); }));
    EXPECT_EQ(document->myTextView()->string(), u"First second");
    // Just read from disk, the document shows as unmodified.
    EXPECT_FALSE(widget->isWindowModified());
}

// The letter a menu or item is chosen by, lower-cased; none without a mark.
QChar mnemonicOf(const QString& text) {
    // Stopping at index+1 < size leaves a trailing & without a letter; a doubled && is a literal
    // ampersand and is skipped, so R&&D has no letter and Save &As has a.
    for (qsizetype index = 0; index + 1 < text.size(); ++index) {
        if (text[index] != u'&')
            continue;
        if (text[index + 1] != u'&')
            return text[index + 1].toLower();
        ++index;
    }
    return {};
}

// Alt with its letter opens a menu; in an open menu an item's letter chooses it.
void expectLettersOfTheirOwn(const QList<QAction*>& actions, const std::string& where) {
    // Letters used so far at this menu level only; each submenu checks its own set, so the same
    // letter may appear in different menus.
    QString used;
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QChar letter = mnemonicOf(action->text());
        EXPECT_FALSE(letter.isNull()) << where << ": " << action->text().toStdString();
        EXPECT_FALSE(used.contains(letter)) << where << ": " << action->text().toStdString();
        used += letter;
        if (QMenu* submenu = action->menu()) {
            // Emitting aboutToShow lets a menu fill itself before its items are read, as opening
            // it would.
            emit submenu->aboutToShow();
            expectLettersOfTheirOwn(submenu->actions(),
                                    gui::Mnemonics::withoutMarks(action->text()).toStdString());
        }
    }
}

TEST_F(ProgramTest, EveryMenuAndMenuItemHasALetterOfItsOwn) {
    program.application()->finishLaunching();
    auto* widget = widgetOf(onlyDocument());
    ASSERT_NE(widget, nullptr);
    // The menu bar is expected to hold six menus.
    ASSERT_EQ(widget->menuBar()->actions().size(), 6);
    expectLettersOfTheirOwn(widget->menuBar()->actions(), "the menu bar");
}

} // namespace
