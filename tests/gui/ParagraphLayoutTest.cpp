/*
 * Tests gui::ParagraphLayout, a Qt document layout, using Qt's own layout as the reference for
 * paragraph rectangles, document size, hit testing and the breaking of over-long words. Helpers
 * build a twelve-paragraph body with varying margins, indents, alignments and font sizes, install
 * the layout with a 320-wide page, and collect every block's bounding rectangle, which lays out
 * every paragraph. Edit tests compare an edited layout with a fresh layout of a clone of the same
 * text. Estimate tests use 3000 paragraphs: a far-down paragraph is first placed by estimate and,
 * once event processing has measured everything, sits where Qt's layout puts it, with the view
 * told how far to follow.
 */
#include "gui/ParagraphLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Paragraphs of several lines, with the margins, indents and alignments a body has.
std::unique_ptr<QTextDocument> body() {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    // The formats cycle with different moduli so that neighbouring paragraphs differ in several
    // ways at once: paragraph 5 is left-aligned, with left margin 6, indent 12, top margin 0,
    // bottom margin 8, 18 points and two copies of the sentence.
    for (int paragraph = 0; paragraph < 12; ++paragraph) {
        // A block is inserted only between paragraphs, giving exactly 12 blocks with no empty one
        // at the end.
        if (paragraph > 0)
            cursor.insertBlock();
        QTextBlockFormat format;
        format.setAlignment(paragraph % 3 == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
        format.setLeftMargin(paragraph % 4 * 6.0);
        format.setTextIndent(paragraph % 2 * 12.0);
        format.setTopMargin(paragraph % 5 * 3.0);
        format.setBottomMargin(paragraph % 3 * 4.0);
        cursor.setBlockFormat(format);
        QTextCharFormat characters;
        characters.setFontPointSize(paragraph % 3 == 2 ? 18 : 12);
        cursor.insertText(words.repeated(paragraph % 4 + 1), characters);
    }
    return document;
}

void useLayout(QTextDocument& document) {
    // Qt deletes the document's previous layout; a page height of -1 leaves the document
    // unpaginated, so the width of 320 alone decides the wrapping.
    document.setDocumentLayout(new gui::ParagraphLayout(&document));
    document.setPageSize(QSizeF(320, -1));
}

// The layout's rectangle of every paragraph, laying out everything.
std::vector<QRectF> paragraphRects(const QTextDocument& document) {
    std::vector<QRectF> rects;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        rects.push_back(document.documentLayout()->blockBoundingRect(block));
    return rects;
}

class ParagraphLayoutTest : public testing::Test {
protected:
    // The member initializer has built the body before this runs.
    ParagraphLayoutTest() { useLayout(*document); }

    // What a layout that never saw the edits makes of the same text.
    [[nodiscard]] std::vector<QRectF> freshRects() const {
        // The clone copies text and formats and gets its layout only from useLayout.
        const std::unique_ptr<QTextDocument> fresh(document->clone());
        useLayout(*fresh);
        return paragraphRects(*fresh);
    }

    std::unique_ptr<QTextDocument> document = body();
};

// Qt's own layout is the reference for where paragraphs go.
TEST_F(ParagraphLayoutTest, PlacesParagraphsAsQtsOwnLayout) {
    const std::unique_ptr<QTextDocument> reference(document->clone());
    // The reference keeps Qt's default layout, given the same page width.
    reference->setPageSize(QSizeF(320, -1));
    const std::vector<QRectF> expected = paragraphRects(*reference);
    const std::vector<QRectF> actual = paragraphRects(*document);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_NEAR(actual[index].top(), expected[index].top(), 0.5) << "paragraph " << index;
        EXPECT_NEAR(actual[index].left(), expected[index].left(), 0.5) << "paragraph " << index;
        EXPECT_NEAR(actual[index].height(), expected[index].height(), 0.5) << "paragraph " << index;
    }
    EXPECT_NEAR(document->documentLayout()->documentSize().height(),
                reference->documentLayout()->documentSize().height(), 0.5);
}

// Each edit lays out only what it touched; the result is what a layout of the whole
// text gives, whether the edit was laid out at once or after the paragraphs were.
TEST_F(ParagraphLayoutTest, AnEditLeavesTheLayoutOfTheWholeText) {
    // 7000 lines of 12 characters: 84000 characters pasted at once.
    const QString paste = QStringLiteral("pasted line\n").repeated(7000);
    const std::vector<std::pair<const char*, std::function<void(QTextCursor&)>>> edits = {
        {"a line more in the first paragraph",
         [](QTextCursor& at) { at.insertText(QStringLiteral("wrapping words ").repeated(8)); }},
        {"a new paragraph",
         [](QTextCursor& at) {
             // Block 3, 20 characters in: the new block splits that paragraph.
             at.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, 3);
             at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 20);
             at.insertBlock();
         }},
        {"two paragraphs joined",
         [](QTextCursor& at) {
             at.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, 5);
             // Block 4 holds one 45-character sentence, so selecting 30 characters back from the
             // start of block 5 takes the paragraph break and 29 characters, and removing them
             // joins the two.
             at.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 30);
             at.removeSelectedText();
         }},
        {"a bottom margin that moves the next paragraph",
         [](QTextCursor& at) {
             // Only block 6's format changes, not its text, so everything below it has to move.
             at.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, 6);
             QTextBlockFormat format = at.blockFormat();
             format.setBottomMargin(40);
             at.setBlockFormat(format);
         }},
        {"a larger font",
         [](QTextCursor& at) {
             at.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, 2);
             // BlockUnderCursor also selects the paragraph separator before the block.
             at.select(QTextCursor::BlockUnderCursor);
             QTextCharFormat format;
             format.setFontPointSize(30);
             at.mergeCharFormat(format);
         }},
        {"a paste too long to lay out at once",
         [&paste](QTextCursor& at) {
             at.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, 4);
             at.insertText(paste);
         }},
        {"everything but the last paragraph deleted",
         [](QTextCursor& at) {
             at.movePosition(QTextCursor::End);
             at.movePosition(QTextCursor::StartOfBlock);
             // From the start of the last block back to the start of the document, so only the
             // last paragraph is left.
             at.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
             at.removeSelectedText();
         }},
    };
    for (const auto& [name, edit] : edits) {
        // Each edit runs on a layout that has laid out nothing yet and on one that has laid out
        // every paragraph.
        for (const bool laidOutBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (laidOutBefore ? ", laid out" : ""));
            const std::unique_ptr<QTextDocument> edited(document->clone());
            useLayout(*edited);
            if (laidOutBefore)
                static_cast<void>(paragraphRects(*edited));
            QTextCursor cursor(edited.get());
            edit(cursor);
            const std::unique_ptr<QTextDocument> fresh(edited->clone());
            useLayout(*fresh);
            // Rectangles must match exactly, not within a tolerance.
            EXPECT_EQ(paragraphRects(*edited), paragraphRects(*fresh));
            EXPECT_EQ(edited->documentLayout()->documentSize(),
                      fresh->documentLayout()->documentSize());
        }
    }
}

TEST_F(ParagraphLayoutTest, HitsThePositionUnderAPoint) {
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // The third paragraph is left-aligned with a left margin of 12 and no indent, so its first
    // line starts at its rectangle's left plus that margin.
    const QTextBlock third = document->findBlockByNumber(2);
    const QRectF rect = layout->blockBoundingRect(third);
    const QTextLine firstLine = third.layout()->lineAt(0);
    const QPointF lineStart = rect.topLeft() + firstLine.naturalTextRect().topLeft();
    EXPECT_EQ(layout->hitTest(lineStart + QPointF(0.5, 2), Qt::FuzzyHit), third.position());
    EXPECT_EQ(layout->hitTest(lineStart + QPointF(0.5, 2), Qt::ExactHit), third.position());
    // Beside the text only a fuzzy hit finds it.
    EXPECT_EQ(layout->hitTest(QPointF(-20, lineStart.y() + 2), Qt::ExactHit), -1);
    EXPECT_EQ(layout->hitTest(QPointF(-20, lineStart.y() + 2), Qt::FuzzyHit), third.position());
    // Below the text: its end.
    const double below = layout->documentSize().height() + 100;
    // characterCount includes the final paragraph separator, so the last position is the count
    // minus 1.
    EXPECT_EQ(layout->hitTest(QPointF(10, below), Qt::FuzzyHit), document->characterCount() - 1);
    EXPECT_EQ(layout->hitTest(QPointF(10, -100), Qt::FuzzyHit), 0);
}

// A word wider than the line breaks where it must, on lines the same as Qt's own mode
// makes (which rescans the rest of the word for each of them).
TEST(ParagraphLinesTest, BreaksAWordWiderThanTheLineAsQtsOwnModeDoes) {
    QTextDocument document;
    QTextOption option = document.defaultTextOption();
    // This mode lets the 700 x's break anywhere once no word boundary fits.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    useLayout(document);
    QTextCursor(&document).insertText(QStringLiteral("A few words, then ") + QString(700, u'x') +
                                      QStringLiteral(" and words again, ") + QString(90, u'y') +
                                      QStringLiteral("z, and the words after them."));
    const QTextBlock block = document.begin();
    // Asking for the rectangle makes the paragraph layout lay out the block before its lines are
    // read.
    static_cast<void>(document.documentLayout()->blockBoundingRect(block));
    // Qt's own QTextLayout breaks the same block at the width the page leaves between both
    // document margins.
    QTextLayout reference(block);
    reference.setTextOption(option);
    reference.beginLayout();
    std::vector<int> expected;
    for (QTextLine line = reference.createLine(); line.isValid(); line = reference.createLine()) {
        line.setLineWidth(document.pageSize().width() - 2 * document.documentMargin());
        expected.push_back(line.textStart());
    }
    reference.endLayout();
    std::vector<int> starts;
    starts.reserve(static_cast<std::size_t>(block.layout()->lineCount()));
    for (int line = 0; line < block.layout()->lineCount(); ++line)
        starts.push_back(block.layout()->lineAt(line).textStart());
    // More than ten lines shows that the long words really span many lines.
    EXPECT_GT(starts.size(), 10u);
    EXPECT_EQ(starts, expected);
}

// Each paragraph holds 1 to 9 copies of an 11-character phrase; the final newline leaves an empty
// last block, which is why tests take lastBlock().previous().
std::unique_ptr<QTextDocument> manyParagraphs() {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (int paragraph = 0; paragraph < 3000; ++paragraph)
        cursor.insertText(QStringLiteral("Some words ").repeated(paragraph % 9 + 1) +
                          QStringLiteral("\n"));
    useLayout(*document);
    return document;
}

const gui::ParagraphLayout& layoutOf(const QTextDocument& document) {
    return dynamic_cast<const gui::ParagraphLayout&>(*document.documentLayout());
}

bool measureInFull(const QTextDocument& document) {
    // Events run in slices of at most 10 ms, so measuring goes on while the loop waits; it gives
    // up after ten seconds.
    const QDeadlineTimer deadline(10000);
    while (!layoutOf(document).isMeasuredInFull() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return layoutOf(document).isMeasuredInFull();
}

// Asked for the last paragraph, the layout lays out that one (and a few first ones, to
// estimate the others by) rather than all above it; once it has measured them all, it has
// them where Qt's own layout would.
TEST(ParagraphLayoutEstimateTest, AParagraphFarDownIsLaidOutAlone) {
    const auto document = manyParagraphs();
    const QTextBlock last = document->lastBlock().previous();
    const QRectF estimated = document->documentLayout()->blockBoundingRect(last);
    // Less than a tenth of the characters laid out shows that the paragraphs above were not all
    // laid out.
    EXPECT_LT(layoutOf(*document).charactersLaidOut(), document->characterCount() / 10);
    ASSERT_TRUE(measureInFull(*document));
    const QRectF placed = document->documentLayout()->blockBoundingRect(last);
    // The estimate must lie within 5% of the final top.
    EXPECT_NEAR(estimated.top(), placed.top(), placed.top() / 20);
    const std::unique_ptr<QTextDocument> reference(document->clone());
    reference->setPageSize(QSizeF(320, -1));
    EXPECT_NEAR(placed.top(), reference->documentLayout()->blockBoundingRect(last).top(), 0.5);
}

// What was drawn last stays where the view shows it while the paragraphs above it are
// measured: the view is told how far to follow.
TEST(ParagraphLayoutEstimateTest, TheViewFollowsWhatItShows) {
    const auto document = manyParagraphs();
    // layoutOf gives a const reference, but setScrollFollower needs a mutable one; the layout
    // belongs to a non-const document.
    auto& layout = const_cast<gui::ParagraphLayout&>(layoutOf(*document));
    double followed = 0;
    // The follower may be told several times; the distances are summed.
    layout.setScrollFollower([&](double distance) { followed += distance; });
    const QTextBlock last = document->lastBlock().previous();
    const double top = layout.blockBoundingRect(last).top();
    QImage image(320, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    // A one-pixel clip at the last paragraph's estimated top makes it what was drawn last.
    context.clip = QRectF(0, top, 320, 1);
    layout.draw(&painter, context);
    ASSERT_TRUE(measureInFull(*document));
    EXPECT_NE(followed, 0);
    // The estimated top plus the distance followed must equal the measured top, so the drawn
    // paragraph keeps its place in the view.
    EXPECT_NEAR(top + followed, layout.blockBoundingRect(last).top(), 0.01);
}

} // namespace
