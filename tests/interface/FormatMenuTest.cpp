/*
 * Drives the Format menu's Font and Text submenus through the launched program, as the menu bar
 * would. item() finds a submenu of Format, validates it against the key window and returns the
 * item with the given title. choose() requires that item to be enabled, performs it and runs the
 * loop to idle. The tests check the body's ruler, alignment and font size, undo of those changes,
 * and the font and colour panels feeding both the selection and the saved RTF. They also check
 * that a locked document, or its note sheet, disables the commands and the panels.
 */
#include "ProgramModelTest.h"
#include "platform/base/URL.h"
#include "platform/text/RTFReader.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/FontPanel.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

using interfacetest::ProgramModelTest;
using platform::String;

namespace {

// The Format menu's Font and Text commands on the key window's body, as a user chooses them
// from the menu bar: validated first, then performed.
class FormatMenuTest : public ProgramModelTest {
protected:
    // Returns the first item whose title matches exactly. When none matches, the test is marked
    // failed but goes on with a fresh item of that title, so callers never dereference null.
    [[nodiscard]] std::shared_ptr<platform::MenuItem> item(const String& submenu,
                                                           const String& title) const {
        const auto format = application()->mainMenu()->itemWithTitle(u"Format")->submenu();
        const auto menu = format->itemWithTitle(submenu)->submenu();
        // Validation runs before the search so that enabled states and titles match the current
        // state of the key window.
        application()->validateMenu(*menu);
        for (const auto& candidate : menu->items())
            if (candidate->title() == title)
                return candidate;
        ADD_FAILURE() << "no item " << platform::toUtf8Lossy(title);
        return std::make_shared<platform::MenuItem>(title, u"", u"");
    }

    // Chooses the item once its validation has enabled it.
    void choose(const String& submenu, const String& title) {
        const auto chosen = item(submenu, title);
        // An ASSERT failure returns only from choose(), so a disabled item fails the test without
        // being performed.
        ASSERT_TRUE(chosen->isEnabled()) << platform::toUtf8Lossy(title);
        chosen->userChoose();
        // Running to idle lets whatever the action schedules finish before the caller inspects the
        // result.
        loop().runUntilIdle();
    }
};

TEST_F(FormatMenuTest, ShowRulerTogglesTheBodysRulerAndTheSettingStaysTheDefault) {
    launch();
    const auto document = savedDocument(u"orchid", "ruler.sealscribe");
    const auto body = document->myTextView();
    EXPECT_FALSE(body->isRulerVisible());
    choose(u"Text", u"Show Ruler");
    EXPECT_TRUE(body->isRulerVisible());
    // After the ruler is shown, validation gives the toggle its Hide title, so looking the item up
    // by that title proves the title follows the state.
    EXPECT_EQ(item(u"Text", u"Hide Ruler")->title(), u"Hide Ruler");
    choose(u"Text", u"Hide Ruler");
    EXPECT_FALSE(body->isRulerVisible());
    // Toggling through the menu leaves the StartWithRuler setting false, whatever the body shows.
    EXPECT_FALSE(setting(u"StartWithRuler").boolValue());
}

TEST_F(FormatMenuTest, AlignmentAndSizeChangeTheSelectionAsOneUndoableChange) {
    launch();
    const auto document = savedDocument(u"orchid", "styles.sealscribe");
    const auto body = document->myTextView();
    body->userTypeText(u"Title\nBody");
    // Range {0, 5} is the word Title. Offset 6 is the first character of Body, past the newline,
    // and stays unselected for comparison.
    body->userSelect({0, 5});
    choose(u"Text", u"Center");
    choose(u"Font", u"Bigger");
    choose(u"Font", u"Bigger");
    const auto& text = body->textStorage()->attributedString();
    ASSERT_TRUE(text.attributesAt(0).paragraphStyle);
    EXPECT_EQ(text.attributesAt(0).paragraphStyle->alignment, platform::TextAlignment::Center);
    // Only the selected paragraph gets a paragraph style, and Body keeps none.
    EXPECT_EQ(text.attributesAt(6).paragraphStyle, nullptr);
    const double size = text.attributesAt(0).font.value().pointSize();
    // Two Bigger steps make Title two points larger than Body, so each step adds one point and
    // Smaller takes one away.
    EXPECT_EQ(size, text.attributesAt(6).font.value().pointSize() + 2);
    choose(u"Font", u"Smaller");
    EXPECT_EQ(body->textStorage()->attributedString().attributesAt(0).font.value().pointSize(),
              size - 1);
    // One undo restores the size from before Smaller, so each command is its own undo step.
    body->undo(nullptr);
    EXPECT_EQ(body->textStorage()->attributedString().attributesAt(0).font.value().pointSize(),
              size);
    // The typed text and the earlier changes remain after that single undo, so the document stays
    // edited.
    EXPECT_TRUE(document->isDocumentEdited());
}

// A locked document's hidden body takes none of them.
TEST_F(FormatMenuTest, ALockedDocumentDisablesTheFontAndTextCommands) {
    launch();
    const auto document = savedDocument(u"orchid", "locked.sealscribe");
    // Running to idle lets the lock take effect before any menu is validated.
    document->doLockDocument();
    loop().runUntilIdle();
    for (const auto& [submenu, title] :
         std::vector<std::pair<String, String>>{{u"Font", u"Bold"},
                                                {u"Font", u"Bigger"},
                                                {u"Text", u"Center"},
                                                {u"Text", u"Show Ruler"}})
        EXPECT_FALSE(item(submenu, title)->isEnabled()) << platform::toUtf8Lossy(title);
}

// The panels' picks are the user's edits of the body: undoable, marking the document, saved
// in its RTF.
TEST_F(FormatMenuTest, ThePanelsChangeTheBodysSelectionAndTheSavedFileKeepsIt) {
    launch();
    const auto document = savedDocument(u"orchid", "panels.sealscribe");
    const auto body = document->myTextView();
    body->userTypeText(u"Title\nBody");
    // Saving first clears the edited flag, so an edited flag after the font pick can only come
    // from the panel.
    document->saveDocument(nullptr);
    loop().runUntilIdle();
    ASSERT_FALSE(document->isDocumentEdited());
    body->userSelect({0, 5});

    choose(u"Font", u"Show Fonts");
    const auto fonts = platform::FontPanel::sharedFontPanel();
    // The panel opens enabled, with a font loaded from the unlocked body's selection.
    ASSERT_TRUE(fonts->isVisible() && fonts->isEnabled() && fonts->panelFont());
    const platform::Font picked(u"DejaVu Serif", 20, true, false);
    fonts->userPickFont(picked);
    EXPECT_TRUE(document->isDocumentEdited());
    choose(u"Font", u"Show Colors");
    const auto colors = platform::ColorPanel::sharedColorPanel();
    ASSERT_TRUE(colors->isVisible() && colors->isEnabled());
    const platform::Color red{200, 16, 32};
    colors->userPickColor(red);

    // Undo removes only the latest change, the colour, and leaves the picked font. Redo reapplies
    // the colour before the save.
    body->undo(nullptr);
    const auto& text = body->textStorage()->attributedString();
    EXPECT_EQ(text.attributesAt(0).foregroundColor, std::nullopt);
    EXPECT_EQ(text.attributesAt(0).font, picked);
    body->redo(nullptr);
    document->saveDocument(nullptr);
    loop().runUntilIdle();
    ASSERT_FALSE(document->isDocumentEdited());
    // Parses the RTF the document keeps for its body. Offset 0 (in Title) must carry both picks,
    // and offset 6 (in Body) neither.
    const auto saved =
        platform::RTFReader::read(platform::bytesOf(document->myTextViewData().value()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->attributesAt(0).font, picked);
    EXPECT_EQ(saved->attributesAt(0).foregroundColor, red);
    EXPECT_NE(saved->attributesAt(6).font, picked);
    EXPECT_EQ(saved->attributesAt(6).foregroundColor, std::nullopt);
}

// A document opened from its file disables the font manager until it is unlocked; the note
// does not use the panels.
TEST_F(FormatMenuTest, ALockedDocumentAndTheNoteTakeNothingFromThePanels) {
    launch();
    const auto saved = savedDocument(u"orchid", "opened.sealscribe");
    choose(u"Font", u"Show Fonts");
    choose(u"Font", u"Show Colors");
    // Closing the only unlocked document leaves the font manager nothing to act on, so the font
    // panel turns disabled.
    saved->close();
    loop().runUntilIdle();
    const auto fonts = platform::FontPanel::sharedFontPanel();
    const auto colors = platform::ColorPanel::sharedColorPanel();
    EXPECT_FALSE(fonts->isEnabled());

    std::shared_ptr<MyDocument> opened;
    // Opens the saved file again. The completion keeps the document cast to MyDocument, which is
    // null if it is of another type.
    run_->program.controller()->openDocumentWithContentsOfURL(
        *platform::URL::fileURLWithPath(pathOf("opened.sealscribe")), true,
        [&opened](const std::shared_ptr<platform::Document>& document, bool,
                  const std::optional<String>&) {
            opened = std::dynamic_pointer_cast<MyDocument>(document);
        });
    loop().runUntilIdle();
    // A document read from disk starts locked.
    ASSERT_TRUE(opened && !opened->isDecrypted());
    for (const auto* title : {u"Show Fonts", u"Show Colors", u"Bold", u"Bigger"})
        EXPECT_FALSE(item(u"Font", title)->isEnabled()) << platform::toUtf8Lossy(title);
    EXPECT_FALSE(fonts->isEnabled());
    EXPECT_FALSE(colors->isEnabled());

    // Typing the password and pressing Enter unlocks it, which re-enables the menu item and both
    // panels.
    opened->passwordToDecryptField()->userType(u"orchid");
    opened->passwordToDecryptField()->userPressEnter();
    loop().runUntilIdle();
    ASSERT_TRUE(opened->isDecrypted());
    EXPECT_TRUE(item(u"Font", u"Show Fonts")->isEnabled());
    EXPECT_TRUE(fonts->isEnabled());
    EXPECT_TRUE(colors->isEnabled());

    // The public-note sheet disables the panels and Bold again, even though the document stays
    // unlocked.
    opened->editPublicNote(nullptr);
    loop().runUntilIdle();
    ASSERT_TRUE(opened->myWindow()->attachedSheet());
    EXPECT_FALSE(fonts->isEnabled());
    EXPECT_FALSE(colors->isEnabled());
    EXPECT_FALSE(item(u"Font", u"Bold")->isEnabled());
}

} // namespace
