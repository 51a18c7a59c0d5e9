/*
 * Tests the user-facing editing of Text in a shown key window. Typing joins one undo step until
 * the selection moves, and changes made by the program clear the history. Every user change
 * notifies the delegate and the window. Cut, copy and paste go through the general pasteboard, and
 * the Edit commands are enabled according to what they would do. The enabled helper asks the text
 * to validate a menu item that carries only an action.
 */
#include "CountingTextDelegate.h"
#include "UiTest.h"
#include "platform/text/RTFReader.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContextMenu.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

// A text in a key window: the user's edits, their undo history and the Edit commands.
class TextEditingTest : public uitest::UiTest {
protected:
    TextEditingTest() {
        window->setContentView(std::make_shared<View>());
        window->contentView()->addSubview(text);
        // The general pasteboard is shared by every test, so it is cleared; otherwise paste: could
        // start out enabled.
        Pasteboard::generalPasteboard()->clearContents();
    }

    [[nodiscard]] bool enabled(const String& action) {
        MenuItem item(u"", action, u"");
        // A text that gives no answer counts as disabled.
        return text->validateUserInterfaceItem(item).value_or(false);
    }

    std::shared_ptr<Window> window = shownWindow();
    std::shared_ptr<Text> text = std::make_shared<Text>();
};

TEST_F(TextEditingTest, TypingIsUndoneAsOneStepUntilTheSelectionMoves) {
    for (const char16_t* typed : {u"H", u"el", u"lo"})
        text->userTypeText(typed);
    // Selecting, even the position where the caret already is, ends the typing step, so " world"
    // becomes a second step.
    text->userSelect({5, 0});
    text->userTypeText(u" world");
    text->undo(nullptr);
    EXPECT_EQ(text->string(), u"Hello");
    EXPECT_EQ(text->selectedRange(), (Range{5, 0}));
    text->undo(nullptr);
    EXPECT_EQ(text->string(), u"");
    EXPECT_FALSE(enabled(u"undo:"));

    text->redo(nullptr);
    text->redo(nullptr);
    EXPECT_EQ(text->string(), u"Hello world");
    EXPECT_FALSE(enabled(u"redo:"));
}

// An input method that composes in the text (Vietnamese by its surrounding text) corrects
// what was just typed: that is the typing's step; a change further back is a step of its own.
TEST_F(TextEditingTest, AnInputMethodsCorrectionsOfWhatWasJustTypedGrowItsStep) {
    text->userTypeText(u"Vie");
    // Replacing the 'e' just before the caret joins the typing step, as does the later
    // two-character correction.
    text->userReplaceText({2, 1}, u"\u00EA");
    text->userTypeText(u"t");
    text->userReplaceText({2, 2}, u"\u1EC7t");
    EXPECT_EQ(text->string(), u"Vi\u1EC7t");
    EXPECT_EQ(text->selectedRange(), (Range{4, 0}));
    // A change at 0 is further back, so it is its own step, and the "!" after it is another. Undo
    // therefore removes "!", then restores "V", then removes all of "Việt" at once.
    text->userReplaceText({0, 1}, u"v");
    text->userReplaceText({4, 0}, u"!");
    EXPECT_EQ(text->string(), u"vi\u1EC7t!");

    text->undo(nullptr);
    EXPECT_EQ(text->string(), u"vi\u1EC7t");
    text->undo(nullptr);
    EXPECT_EQ(text->string(), u"Vi\u1EC7t");
    text->undo(nullptr);
    EXPECT_EQ(text->string(), u"");
    EXPECT_FALSE(enabled(u"undo:"));

    text->setEditable(false);
    // A text that is not editable ignores the input method's replacement.
    text->userReplaceText({0, 0}, u"x");
    EXPECT_EQ(text->string(), u"");
}

TEST_F(TextEditingTest, BackspacesAreOneStepAndUndoSelectsWhatComesBack) {
    text->userTypeText(u"abcdef");
    // Moving the selection ends the typing step, so the three backspaces undo together and the
    // restored "def" is selected as {3, 3}.
    text->userSelect({6, 0});
    for (int i = 0; i < 3; ++i)
        text->userDeleteBackward();
    EXPECT_EQ(text->string(), u"abc");
    text->undo(nullptr);
    EXPECT_EQ(text->string(), u"abcdef");
    EXPECT_EQ(text->selectedRange(), (Range{3, 3}));
}

TEST_F(TextEditingTest, FormattingIsUndoneAndANewEditForgetsWhatCouldBeRedone) {
    text->userTypeText(u"bold");
    text->userSelect({0, 4});
    text->userToggleBold();
    ASSERT_TRUE(text->textStorage()->attributedString().attributesAt(0).font->isBold());
    text->undo(nullptr);
    // Undo removes the font attribute entirely instead of setting a plain font.
    EXPECT_FALSE(text->textStorage()->attributedString().attributesAt(0).font.has_value());
    EXPECT_TRUE(enabled(u"redo:"));
    // A new edit clears the redo stack.
    text->userTypeText(u"x");
    EXPECT_FALSE(enabled(u"redo:"));
}

TEST_F(TextEditingTest, AChangeByTheProgramForgetsTheHistory) {
    text->userTypeText(u"typed");
    // A change made through the storage clears the undo history, so the undo after it does
    // nothing.
    text->textStorage()->replaceCharactersInRange({0, 0}, u"loaded ");
    EXPECT_FALSE(enabled(u"undo:"));
    text->undo(nullptr);
    EXPECT_EQ(text->string(), u"loaded typed");
}

TEST_F(TextEditingTest, EveryUserChangeIsToldToTheDelegateAndTheWindow) {
    const auto delegate = std::make_shared<uitest::CountingTextDelegate>();
    text->setDelegate(delegate);
    int toldWindow = 0;
    const auto observation = window->observeTextChanges([&](Text& changed) {
        EXPECT_EQ(&changed, text.get());
        ++toldWindow;
    });
    text->userTypeText(u"one");
    text->undo(nullptr);
    text->redo(nullptr);
    text->selectAll(nullptr);
    text->cut(nullptr);
    text->textStorage()->replaceCharactersInRange({0, 0}, u"by the program");
    // The four changes are typing, undo, redo and cut. selectAll changes no text, and the
    // program's insertion is not reported.
    EXPECT_EQ(toldWindow, 4);
    EXPECT_EQ(delegate->changes, 4);
}

TEST_F(TextEditingTest, CopyCutAndPasteGoThroughTheGeneralPasteboard) {
    const auto pasteboard = Pasteboard::generalPasteboard();
    text->userTypeText(u"one two");
    text->userSelect({0, 3});
    // Copy writes both a plain string and RTF of the selection.
    text->copy(nullptr);
    EXPECT_EQ(pasteboard->stringForType(Pasteboard::stringType), u"one");
    const auto rtf = pasteboard->dataForType(Pasteboard::rtfType);
    ASSERT_TRUE(rtf);
    EXPECT_EQ(RTFReader::read(bytesOf(*rtf))->string(), u"one");

    text->userSelect({3, 4});
    text->cut(nullptr);
    EXPECT_EQ(text->string(), u"one");
    EXPECT_EQ(pasteboard->stringForType(Pasteboard::stringType), u" two");
    text->userSelect({0, 0});
    text->paste(nullptr);
    // Paste at the start puts " two" before "one".
    EXPECT_EQ(text->string(), u" twoone");

    text->setRichText(false);
    text->selectAll(nullptr);
    text->copy(nullptr);
    // Plain text copies no RTF.
    EXPECT_FALSE(pasteboard->dataForType(Pasteboard::rtfType));
}

TEST_F(TextEditingTest, TheEditCommandsAreEnabledByWhatTheyWouldDo) {
    struct Case {
        const char* state;
        std::function<void()> setUp;
        std::vector<const char16_t*> enabledActions;
    };
    // The cases build on one another in order on the same text; "something to paste" keeps the
    // selection made in the case before it.
    const std::vector<Case> cases = {
        {"empty", [] {}, {}},
        {"typed, insertion point", [&] { text->userTypeText(u"abc"); }, {u"undo:", u"selectAll:"}},
        {"selection",
         [&] {
             text->userSelect({0, 2});
         },
         {u"undo:", u"cut:", u"copy:", u"delete:", u"selectAll:"}},
        {"something to paste",
         [&] { (void)Pasteboard::generalPasteboard()->setString(u"p", Pasteboard::stringType); },
         {u"undo:", u"cut:", u"copy:", u"paste:", u"delete:", u"selectAll:"}},
        {"not editable", [&] { text->setEditable(false); }, {u"copy:", u"selectAll:"}},
    };
    const std::vector<const char16_t*> actions = {u"undo:",  u"redo:",   u"cut:",      u"copy:",
                                                  u"paste:", u"delete:", u"selectAll:"};
    for (const auto& [state, setUp, enabledActions] : cases) {
        SCOPED_TRACE(state);
        setUp();
        for (const char16_t* action : actions)
            EXPECT_EQ(enabled(action), std::find(enabledActions.begin(), enabledActions.end(),
                                                 String(action)) != enabledActions.end())
                << toUtf8Lossy(action);
    }
}

TEST_F(TextEditingTest, TheContextMenuSendsTheCommandsToItsText) {
    text->userTypeText(u"abc");
    const auto menu = TextContextMenu::menuFor(text);
    menu->update();
    // The menu is built for this text and its state is refreshed by update().
    const auto selectAll = menu->itemWithTitle(u"Select All");
    ASSERT_TRUE(selectAll);
    EXPECT_FALSE(menu->itemWithTitle(u"Copy")->isEnabled());
    // With no first responder, choosing the item must still reach the text the menu was built for.
    window->makeFirstResponder(nullptr);
    selectAll->userChoose();
    EXPECT_EQ(text->selectedRange(), (Range{0, 3}));
    menu->update();
    // Copy is disabled while the selection is an insertion point and enabled once the whole text
    // is selected.
    EXPECT_TRUE(menu->itemWithTitle(u"Copy")->isEnabled());
}

} // namespace
