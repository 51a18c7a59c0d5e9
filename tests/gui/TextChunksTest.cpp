/*
 * Checks that the text edit widget's document stays in step with the text model when long text is
 * cut into blocks of bounded length, with the document adding a break character of its own where a
 * paragraph goes on in the next block. expectInStep is the shared check: it maps each model index
 * to a document position through the widget's chunks, maps it back, compares the characters, and
 * counts the blocks that continue a paragraph against the chunks' break count. Each test sets the
 * model's text first, then calls shown() to build and show the window, then edits through the
 * TextView or the QTextEdit and checks again.
 */
#include "GuiTest.h"
#include "gui/ChunkPlan.h"
#include "gui/ParagraphLines.h"
#include "gui/TextEditWidget.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

using namespace platform;

namespace {

// Appends the text `times` times, so a count of zero gives an empty String.
String repeated(std::u16string_view text, std::size_t times) {
    String result;
    for (std::size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

// The widget's document holds the model's text: each character where the chunks place it,
// a paragraph end as a line or a block separator, each break of the document's own before
// a block that continues its paragraph, and no block longer than a block may be.
void expectInStep(const gui::TextEditWidget& edit, const AttributedString& text) {
    const gui::TextChunks& chunks = edit.chunks();
    const QString shown = edit.document()->toRawText();
    // The document holds one extra character per break. For example, a 100-character model with 2
    // breaks must show 102 characters.
    ASSERT_EQ(static_cast<std::size_t>(shown.size()), text.length() + chunks.breakCount());
    for (std::size_t at = 0; at < text.length(); ++at) {
        // The round trip must give back the same index, so no model character is mapped onto a
        // break character.
        const int position = chunks.documentPosition(at);
        ASSERT_EQ(chunks.modelPosition(position), at);
        const char16_t character = text.characterAt(at);
        const char16_t held = shown[position].unicode();
        // A paragraph end in the model may show as either Qt separator. Every other character must
        // match exactly.
        if (gui::ChunkPlan::isParagraphSeparator(character))
            ASSERT_TRUE(held == QChar::LineSeparator || held == QChar::ParagraphSeparator) << at;
        else
            ASSERT_EQ(held, character) << at;
    }
    std::size_t continuing = 0;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        // block.length() includes the block's own trailing separator, hence the minus one.
        EXPECT_LE(static_cast<std::size_t>(block.length() - 1), gui::ChunkPlan::maxLength);
        continuing += gui::ParagraphLines::continuesParagraph(block) ? 1 : 0;
    }
    // Each break must belong to exactly one block marked as continuing its paragraph, and the
    // reverse.
    EXPECT_EQ(continuing, chunks.breakCount());
}

class TextChunksTest : public guitest::GuiTest {
protected:
    // The view has to be inside the scroll view before shownWindow builds the widgets for it.
    TextChunksTest() { scrollView->setDocumentView(textView); }

    // Keeps the window in a member so it outlives the call. The dynamic_cast gives nullptr if the
    // control found is not a TextEditWidget, which the tests assert against.
    gui::TextEditWidget* shown() {
        window = shownWindow(scrollView);
        return dynamic_cast<gui::TextEditWidget*>(
            controlOf<QTextEdit>(widgetOf(*window), textView));
    }

    [[nodiscard]] const AttributedString& model() const {
        return textView->textStorage()->attributedString();
    }

    std::shared_ptr<TextView> textView = std::make_shared<TextView>();
    std::shared_ptr<ScrollView> scrollView = std::make_shared<ScrollView>();
    std::shared_ptr<Window> window;
};

TEST_F(TextChunksTest, TheDocumentFollowsEachEditInBlocksOfBoundedLength) {
    // 3000 copies of "words " make one 18000-character paragraph. It is followed by 2000 short
    // lines and "end", 28004 characters in all.
    textView->textStorage()->setAttributedString(
        AttributedString(repeated(u"words ", 3000) + u"\n" + repeated(u"line\n", 2000) + u"end"));
    gui::TextEditWidget* edit = shown();
    ASSERT_NE(edit, nullptr);
    expectInStep(*edit, model());
    // More than two breaks are required, so the later edits can cross several of them.
    ASSERT_GT(edit->chunks().breakCount(), 2u);
    ParagraphStyle spaced;
    spaced.spacingBefore = 100;
    TextAttributes spacing;
    spacing.paragraphStyle = std::make_shared<const ParagraphStyle>(spaced);
    // The edits run in order on the same text, so each position refers to the model as the
    // previous edit left it.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"a letter typed",
         [&] {
             textView->replaceCharactersInRange({10, 0}, u"x");
         }},
        {"a long paragraph split",
         [&] {
             // Index 9000 lies inside the long first paragraph, which the earlier one-letter
             // insertion has only shifted by one.
             textView->replaceCharactersInRange({9000, 0}, u"\n");
         }},
        {"a deletion across breaks",
         [&] {
             // Removes 12000 characters starting at 100, replacing them with nothing.
             textView->replaceCharactersInRange({100, 12000}, u"");
         }},
        {"two paragraphs joined",
         [&] {
             // Finds the first paragraph end at or after index 200, then removes it to merge two
             // paragraphs.
             const auto end = model().string().find(u'\n', 200);
             textView->replaceCharactersInRange({end, 1}, u"");
         }},
        {"many paragraphs pasted",
         [&] {
             // Inserts 24000 characters holding 6000 paragraph ends, half of them ending empty
             // paragraphs.
             textView->replaceCharactersInRange({3000, 0}, repeated(u"pasted\n\n", 3000));
         }},
        {"paragraphs spaced apart",
         [&] {
             // Changes only attributes over 9000 characters from 5000, so the document must stay
             // in step without any character changing.
             textView->textStorage()->setAttributes(spacing, {5000, 9000});
         }},
        // Qt's own insertion takes a carriage return and a line feed for one paragraph end.
        {"lines ended by CR LF",
         [&] {
             textView->replaceCharactersInRange({40, 0}, u"one\r\ntwo\r\n\r\n");
         }},
        {"right-to-left text among them",
         [&] {
             textView->replaceCharactersInRange({20000, 0}, u"\u05E9\u05DC\u05D5\u05DD\n");
         }},
        {"a letter at each break",
         [&] {
             // Three rounds, each inserting 3000 'y' at the model's middle and then a 'z' 2500
             // characters into that run.
             for (int times = 0; times < 3; ++times) {
                 const std::size_t at = model().length() / 2;
                 textView->replaceCharactersInRange({at, 0}, repeated(u"y", 3000));
                 textView->replaceCharactersInRange({at + 2500, 0}, u"z");
             }
         }},
        {"everything deleted",
         [&] {
             // Leaves an empty model. The check then requires an empty document and no continuing
             // block.
             textView->replaceCharactersInRange({0, model().length()}, u"");
         }},
        {"a line without a break point",
         [&] {
             // 35000 letters with no space or line end, so the chunks cannot cut at a word or
             // paragraph boundary.
             textView->replaceCharactersInRange({0, 0}, repeated(u"letters", 5000));
         }},
    };
    for (const auto& [name, change] : edits) {
        // Names the edit in any failure, since all edits share one text.
        SCOPED_TRACE(name);
        change();
        expectInStep(*edit, model());
    }
}

// At a break of the document's own, the model's position is shown after it; the user's
// cursor before it stands at the same place of the model.
TEST_F(TextChunksTest, TheSelectionCrossesBreaksAsTheModelsPlaces) {
    // 16000 characters with no space or paragraph end, so at least one break is needed.
    textView->textStorage()->setAttributedString(AttributedString(repeated(u"abcdefgh", 2000)));
    gui::TextEditWidget* edit = shown();
    ASSERT_NE(edit, nullptr);
    const gui::TextChunks& chunks = edit->chunks();
    ASSERT_GE(chunks.breakCount(), 1u);
    QTextBlock second = edit->document()->begin().next();
    ASSERT_TRUE(gui::ParagraphLines::continuesParagraph(second));
    // The model index shown first in the second block, just after the break character.
    const std::size_t broken = chunks.modelPosition(second.position());
    textView->setSelectedRange({broken, 3});
    // Selecting from that index starts at the second block's position, after the break character.
    EXPECT_EQ(edit->textCursor().selectionStart(), second.position());
    EXPECT_EQ(edit->textCursor().selectionEnd(), second.position() + 3);
    QTextCursor cursor(edit->document());
    // The break character sits at second.position() - 1. A cursor there maps to the same model
    // index as the block start.
    cursor.setPosition(second.position() - 1);
    edit->setTextCursor(cursor);
    EXPECT_EQ(textView->selectedRange(), (Range{broken, 0}));
    cursor.setPosition(second.position() - 3);
    cursor.setPosition(second.position() + 2, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    // Document positions second-3 to second+2 span five characters, one of them the break. They
    // map to model indices broken-2 to broken+2, a length of 4.
    EXPECT_EQ(textView->selectedRange(), (Range{broken - 2, 4}));
}

// Qt's own triple click selects the block, which here holds three paragraphs.
TEST_F(TextChunksTest, ATripleClickSelectsTheParagraph) {
    textView->textStorage()->setAttributedString(AttributedString(u"one\ntwo three\nfour"));
    gui::TextEditWidget* edit = shown();
    ASSERT_NE(edit, nullptr);
    // One block means the two paragraph ends are shown as line separators inside that block.
    ASSERT_EQ(edit->document()->blockCount(), 1);
    QTextCursor at(edit->document());
    // Position 6 falls inside "two".
    at.setPosition(6);
    const QPoint point = edit->cursorRect(at).center();
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, point);
    // The press and release after the double click make it a triple click.
    QTest::mousePress(edit->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(edit->viewport(), Qt::LeftButton, {}, point);
    // Range {4, 10} is "two three" plus its paragraph end at 13.
    EXPECT_EQ(textView->selectedRange(), (Range{4, 10}));
}

} // namespace
