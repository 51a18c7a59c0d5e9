/*
 * Paints one paragraph's block in three layers: the block format's background between its margins,
 * then the layout's text in the palette's text colour with the context's selections, then the
 * cursor when it falls in the block or in the input method's preedit text. Selections arrive as
 * document positions and are turned into ranges of the layout's own positions before drawing. The
 * painter's pen is put back as it was when the paragraph is done.
 */
#include "gui/ParagraphPainter.h"

#include "gui/LayoutFormats.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

namespace gui {
namespace {

// In the layout's positions, which an input method's text may have moved.
QList<QTextLayout::FormatRange>
selectionsIn(const QTextBlock& block, const QAbstractTextDocumentLayout::PaintContext& context) {
    QList<QTextLayout::FormatRange> ranges;
    const QTextLayout& layout = *block.layout();
    const int start = block.position();
    const int length = block.length();
    for (const auto& selection : context.selections) {
        // Offsets are relative to the block and may lie outside it: in a block at 10 of length 5,
        // a selection from 8 to 12 gives from -2 and to 2, which overlaps the block and is kept;
        // an empty selection never is.
        const int from = selection.cursor.selectionStart() - start;
        const int to = selection.cursor.selectionEnd() - start;
        if (from < length && to > 0 && to > from) {
            const int shownFrom = LayoutFormats::layoutPosition(layout, from, false);
            const int shownTo = LayoutFormats::layoutPosition(layout, to, true);
            ranges.append({shownFrom, shownTo - shownFrom, selection.format});
        } else if (!selection.cursor.hasSelection() &&
                   selection.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   block.contains(selection.cursor.position())) {
            // A full width selection marks the line of its position.
            const QTextLine line =
                block.layout()->lineForTextPosition(selection.cursor.position() - start);
            // Without a selection, only a full width selection whose cursor is in this block adds
            // a range, spanning the whole layout line that holds the cursor.
            QTextLayout::FormatRange range{line.textStart(), line.textLength(), selection.format};
            // A block's length counts its separator, so a last line ending one short of it is
            // widened over it: a line from 0 of length 5 in a block of length 6 becomes length 6.
            if (range.start + range.length == length - 1)
                ++range.length;
            ranges.append(range);
        }
    }
    return ranges;
}

void drawBackground(QPainter& painter, const QTextBlock& block, double width) {
    const QTextBlockFormat format = block.blockFormat();
    const QBrush background = format.background();
    // A block with no background brush paints nothing here.
    if (background.style() == Qt::NoBrush)
        return;
    const QTextLayout& layout = *block.layout();
    // The fill spans the given width less both margins, and the height of the layout's bounding
    // rect.
    painter.fillRect(QRectF(layout.position() + QPointF(format.leftMargin(), 0),
                            QSizeF(width - format.leftMargin() - format.rightMargin(),
                                   layout.boundingRect().height())),
                     background);
}

} // namespace

void ParagraphPainter::draw(QPainter& painter,
                            const QAbstractTextDocumentLayout::PaintContext& context,
                            const QTextBlock& block, double width, int cursorWidth) {
    drawBackground(painter, block, width);
    const QTextLayout& layout = *block.layout();
    // Saved here and restored at the end, so the caller's pen survives the text colour set below.
    const QPen pen = painter.pen();
    // Characters without a colour of their own take the text colour.
    painter.setPen(context.palette.color(QPalette::Text));
    layout.draw(&painter, QPointF(), selectionsIn(block, context), context.clip);
    // Below -1 the cursor is within the input method's preedit text.
    const int cursor = context.cursorPosition;
    const bool inPreedit = cursor < -1 && !layout.preeditAreaText().isEmpty();
    if (block.contains(cursor) || inPreedit) {
        // Below -1 the cursor is counted backwards from the preedit area: -2 gives its position,
        // -3 one past it, -4 two past.
        const int at =
            inPreedit ? layout.preeditAreaPosition() - (cursor + 2) : cursor - block.position();
        layout.drawCursor(&painter, QPointF(), at, cursorWidth);
    }
    painter.setPen(pen);
}

} // namespace gui
