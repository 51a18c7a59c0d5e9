/*
 * Tests the text view's QTextEdit both ways. Model attributes must show as Qt character and block
 * formats, and keystrokes must reach the model and come back to the document as only that change.
 * The tests also cover program edits, a read-only text, the ruler and its alignment, indent and
 * tab-stop controls, and moves by click and arrow key. A last test checks that the scroll range
 * does not shrink after a relayout. The fixture builds "Dear diary\nSecond" with "Dear" bold at 14
 * points, and the rest underlined at 12 points with a centred paragraph style.
 */
#include "GuiTest.h"
#include "gui/RulerWidget.h"
#include "platform/ui/CountingTextDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <array>

using namespace platform;

namespace {

class TextEditTest : public guitest::GuiTest {
protected:
    TextEditTest() {
        TextAttributes bold;
        bold.font = Font(u"Nimbus Sans", 14, true);
        TextAttributes centred;
        centred.font = Font(u"Nimbus Sans", 12);
        centred.underline = true;
        auto style = std::make_shared<ParagraphStyle>();
        style->alignment = TextAlignment::Center;
        centred.paragraphStyle = style;
        // "Dear" spans indices 0 to 3, the line end is at 10, and "Second" spans 11 to 16, for 17
        // characters in all.
        AttributedString body(u"Dear", bold);
        body.append(u" diary\nSecond", std::make_shared<const TextAttributes>(centred));
        textView->textStorage()->setAttributedString(body);
        scrollView->setDocumentView(textView);
    }

    // The edits the widget's document went through: position, removed, added.
    std::vector<std::array<int, 3>> changes;
    std::shared_ptr<TextView> textView = std::make_shared<TextView>();
    std::shared_ptr<ScrollView> scrollView = std::make_shared<ScrollView>();
};

TEST_F(TextEditTest, ShowsTheStylesAndFollowsEachEditBothWays) {
    const auto window = shownWindow(scrollView);
    auto* edit = controlOf<QTextEdit>(widgetOf(*window), textView);
    ASSERT_NE(edit, nullptr);
    QTextDocument* document = edit->document();
    EXPECT_EQ(document->toPlainText(), "Dear diary\nSecond");
    QTextCursor probe(document);
    // Index 2 lies inside the bold "Dear".
    probe.setPosition(2);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 14);
    // Index 14 lies inside "Second", the second block.
    probe.setPosition(14);
    EXPECT_TRUE(probe.charFormat().fontUnderline());
    EXPECT_EQ(document->findBlock(14).blockFormat().alignment(), Qt::AlignHCenter);
    // Connected only after the widget shows the initial text, so `changes` records later edits
    // alone.
    QObject::connect(document, &QTextDocument::contentsChange,
                     [this](int at, int removed, int added) {
                         changes.push_back({at, removed, added});
                     });

    // Typing goes to the model, and comes back as that keystroke only.
    edit->setFocus();
    // Index 17 is the end of the text.
    textView->setSelectedRange({17, 0});
    QTest::keyClicks(edit, "!");
    EXPECT_EQ(textView->string(), u"Dear diary\nSecond!");
    EXPECT_EQ(document->toPlainText(), "Dear diary\nSecond!");
    ASSERT_EQ(changes.size(), 1u);
    // {17, 0, 1} means one character was added at 17 and nothing removed, so the document was not
    // rebuilt.
    EXPECT_EQ(changes[0], (std::array<int, 3>{17, 0, 1}));
    EXPECT_EQ(edit->textCursor().position(), 18);

    QTest::keyClick(edit, Qt::Key_Backspace);
    // Backspace removes the "!". Shift-Left then selects the 'd' at 16, which the next typed
    // letter replaces.
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(textView->string(), u"Dear diary\nSecond");
    EXPECT_EQ(textView->selectedRange(), (Range{16, 1}));
    QTest::keyClicks(edit, "D");
    EXPECT_EQ(textView->string(), u"Dear diary\nSeconD");

    // The program's edit of the model shows where it happened.
    textView->replaceCharactersInRange({0, 4}, u"My");
    EXPECT_EQ(document->toPlainText(), "My diary\nSeconD");
    EXPECT_EQ(changes.back()[0], 0);

    // A text the user may not edit takes no typing.
    textView->setEditable(false);
    // With the view not editable, the keystroke must reach neither the model nor the document.
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(textView->string(), u"My diary\nSeconD");
    EXPECT_EQ(document->toPlainText(), "My diary\nSeconD");
}

// Returns a default ParagraphStyle where the attributes carry none, so a plain paragraph compares
// equal to the defaults, such as a leftIndent of 0.
ParagraphStyle styleAt(const TextView& view, std::size_t index) {
    const auto& style = view.textStorage()->attributedString().attributesAt(index).paragraphStyle;
    return style ? *style : ParagraphStyle();
}

// A letter typed at the start of the plain second paragraph, after a centred first one,
// leaves both paragraphs as they were.
TEST_F(TextEditTest, TypingAtAParagraphsStartKeepsItsStyle) {
    TextAttributes centred;
    auto style = std::make_shared<ParagraphStyle>();
    style->alignment = TextAlignment::Center;
    centred.paragraphStyle = style;
    // "Title\n" is centred over indices 0 to 5, and "Body" starts at 6 with empty attributes.
    AttributedString body(u"Title\n", centred);
    body.append(u"Body", std::make_shared<const TextAttributes>());
    textView->textStorage()->setAttributedString(body);
    const auto window = shownWindow(scrollView);
    auto* edit = controlOf<QTextEdit>(widgetOf(*window), textView);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    textView->setSelectedRange({6, 0});
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(textView->string(), u"Title\nxBody");
    // The letter typed at 6 takes the second paragraph's attributes, not those of the centred line
    // end before it.
    EXPECT_EQ(textView->textStorage()->attributedString().attributesAt(6).paragraphStyle, nullptr);
    EXPECT_EQ(edit->document()->findBlock(0).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_NE(edit->document()->findBlock(6).blockFormat().alignment(), Qt::AlignHCenter);
}

TEST_F(TextEditTest, TheRulerShowsAndChangesTheSelectedParagraph) {
    using Part = gui::RulerDrag::Part;
    // Its `changes` count is read after each ruler action to check how many edits reached the
    // model through the view.
    const auto delegate = std::make_shared<uitest::CountingTextDelegate>();
    textView->setDelegate(delegate);
    const auto window = shownWindow(scrollView);
    auto* edit = controlOf<QTextEdit>(widgetOf(*window), textView);
    ASSERT_NE(edit, nullptr);
    auto* ruler = edit->findChild<gui::RulerWidget*>();
    ASSERT_NE(ruler, nullptr);
    EXPECT_FALSE(ruler->isVisible());
    textView->setRulerVisible(true);
    EXPECT_TRUE(ruler->isVisible());
    // Shown, the ruler sits directly above the viewport.
    EXPECT_EQ(ruler->geometry().bottom() + 1, edit->viewport()->geometry().top());
    textView->setUsesRuler(false);
    EXPECT_FALSE(ruler->isVisible());
    // Without the ruler, the viewport starts just inside the frame.
    EXPECT_EQ(edit->viewport()->geometry().top(), edit->frameWidth());
    textView->setUsesRuler(true);
    ASSERT_TRUE(ruler->isVisible());

    // The second paragraph is centred; the ruler follows the selection into it.
    const Range second{11, 6};
    textView->setSelectedRange({2, 0});
    EXPECT_TRUE(ruler->alignmentButton(TextAlignment::Left)->isChecked());
    textView->setSelectedRange({13, 0});
    EXPECT_TRUE(ruler->alignmentButton(TextAlignment::Center)->isChecked());
    ruler->alignmentButton(TextAlignment::Left)->click();
    EXPECT_EQ(styleAt(*textView, second.location).alignment, TextAlignment::Left);
    // One button click makes exactly one change.
    EXPECT_EQ(delegate->changes, 1);

    // A drag is one change, when it ends; the marker then stands where the text begins.
    const QPoint from = ruler->pointOf(Part::LeftIndent);
    QTest::mousePress(ruler, Qt::LeftButton, {}, from);
    QTest::mouseMove(ruler, from + QPoint(20, 0));
    QTest::mouseMove(ruler, from + QPoint(36, 0));
    // Moves during a drag make no change yet.
    EXPECT_EQ(delegate->changes, 1);
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, from + QPoint(36, 0));
    EXPECT_EQ(delegate->changes, 2);
    // Moving 36 pixels sets a leftIndent of 36 * 20 = 720, that is, 20 style units per pixel.
    EXPECT_EQ(styleAt(*textView, second.end() - 1).leftIndent, 36 * 20);
    EXPECT_EQ(styleAt(*textView, 0).leftIndent, 0);
    QTextCursor start(edit->document());
    start.setPosition(static_cast<int>(second.location));
    // After the change, the text's first character lines up with the indent marker.
    EXPECT_EQ(edit->cursorRect(start).x(), ruler->pointOf(Part::LeftIndent).x());

    // A click on the scale sets a tab stop; one taken off the ruler is gone.
    QTest::mouseClick(ruler, Qt::LeftButton, {}, ruler->pointOnScale(2880));
    // A click at scale value 2880 makes that value the paragraph's only tab stop.
    EXPECT_EQ(styleAt(*textView, second.location).tabStops, (std::vector<std::int32_t>{2880}));
    EXPECT_EQ(delegate->changes, 3);
    // The tab goes in at 12, after "S", so position 13 is where the text after it starts.
    textView->replaceCharactersInRange({12, 0}, u"\t");
    QTextCursor afterTab(edit->document());
    afterTab.setPosition(13);
    EXPECT_EQ(edit->cursorRect(afterTab).x(), ruler->pointOf(Part::TabStop).x());
    const QPoint tab = ruler->pointOf(Part::TabStop);
    QTest::mousePress(ruler, Qt::LeftButton, {}, tab);
    // Dragging the marker 60 pixels down, off the ruler, removes the stop on release, which counts
    // as the fourth change.
    QTest::mouseMove(ruler, tab + QPoint(0, 60));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, tab + QPoint(0, 60));
    EXPECT_TRUE(styleAt(*textView, second.location).tabStops.empty());
    EXPECT_EQ(delegate->changes, 4);
}

// Where a click and the line keys go is the layout's answer; the model takes it.
TEST_F(TextEditTest, AClickAndTheLineKeysMoveTheSelection) {
    const auto window = shownWindow(scrollView);
    auto* edit = controlOf<QTextEdit>(widgetOf(*window), textView);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTextCursor target(edit->document());
    target.setPosition(14);
    // Clicks at the on-screen place of position 14, inside "Second".
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->cursorRect(target).center());
    EXPECT_EQ(textView->selectedRange(), (Range{14, 0}));

    QTest::keyClick(edit, Qt::Key_Up);
    // Up moves into the first paragraph, which ends before index 11.
    EXPECT_LT(textView->selectedRange().location, 11u);
    QTest::keyClick(edit, Qt::Key_Down);
    // Down returns to 14, the column the layout kept.
    EXPECT_EQ(textView->selectedRange(), (Range{14, 0}));
}

// The scroll bar that a new width makes appear must stay: the text is laid out anew at the
// narrower width, and its height meanwhile is the one it had.
TEST_F(TextEditTest, ATallTextKeepsItsScrollRange) {
    String tall;
    for (int line = 0; line < 60; ++line)
        tall += u"A paragraph of a tall text.\n";
    // Inserts 60 paragraphs before the fixture's text, so the document is taller than the
    // viewport.
    textView->replaceCharactersInRange({0, 0}, tall);
    const auto window = shownWindow(scrollView);
    auto* edit = controlOf<QTextEdit>(widgetOf(*window), textView);
    ASSERT_NE(edit, nullptr);
    // The range the scroll bar should have: the laid-out document height minus the viewport
    // height.
    const auto scrollRange = [edit] {
        return static_cast<int>(edit->document()->documentLayout()->documentSize().height()) -
               edit->viewport()->height();
    };
    EXPECT_TRUE(waitUntil([&] {
        return edit->verticalScrollBar()->isVisible() &&
               edit->verticalScrollBar()->maximum() == scrollRange();
    }));
    const int settled = edit->verticalScrollBar()->maximum();
    // Lets any pending relayout run. The maximum must not change as a result.
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->verticalScrollBar()->maximum(), settled);
    EXPECT_GT(settled, 0);
}

} // namespace
