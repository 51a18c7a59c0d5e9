#pragma once

#include <QPointF>
#include <Qt>

class QPaintDevice;
class QTextBlock;
class QTextBlockFormat;
class QTextLayout;

namespace gui {

// A paragraph's lines as Qt's own document layout makes them: at the width between the
// page's margins and the paragraph's, in the paragraph's direction and alignment, with its
// indents and line heights. Line positions are relative to the paragraph's QTextLayout.
// A word wider than the line is broken where it must be, in time linear in its length.
class ParagraphLines {
public:
    struct Extent {
        double gap = 0; // above the paragraph
        double height = 0;
        double width = 0; // of its widest line, its margins included
        // The characters of the lines Qt made, each time it made one: the work done.
        long long characters = 0;
    };

    // The paint device's resolution to the screen's, by which margins, line heights and
    // images are scaled.
    [[nodiscard]] static double deviceScale(const QPaintDevice* device);

    // Lays the block out in `layout`, its own or another made for the block. An invisible
    // paragraph takes no space.
    [[nodiscard]] static Extent layOut(const QTextBlock& block, QTextLayout& layout, double scale);
    // The larger of the paragraph's top margin and the bottom margin of the one before;
    // none for a block that continues its paragraph.
    [[nodiscard]] static double gapBefore(const QTextBlock& block, double scale);

    // A block may continue the paragraph of the block before, which was too long for one
    // (see TextChunks): it starts a line without the first line's indent, and without space
    // between them.
    [[nodiscard]] static bool continuesParagraph(const QTextBlock& block);
    static void setContinuesParagraph(QTextBlockFormat& format);

    // The offset in the paragraph of a point relative to its layout, as Qt's own layout
    // answers: above its text its start, below its text its end (past its last character),
    // between two lines the start of the lower. `exact` tells whether the point is on the
    // text of a line.
    [[nodiscard]] static int offsetAt(const QTextBlock& block, QPointF point,
                                      Qt::HitTestAccuracy accuracy, bool& exact);
};

} // namespace gui
