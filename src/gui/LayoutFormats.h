#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

namespace gui {

// The formats of a block's own layout, which are no document content: those of the block's
// characters (the spell check's underlines) and those of an input method's text that the
// layout shows at a place of the block (its pre-edit text). The layout counts its positions
// in its text with the input method's inserted, so the characters' formats past that place
// move by its length while it is shown; here they are kept in the block's own positions,
// as Qt's syntax highlighter keeps its own.
class LayoutFormats {
public:
    using Ranges = QList<QTextLayout::FormatRange>;

    // The formats of the block's characters, at the block's positions.
    [[nodiscard]] static Ranges textFormats(const QTextLayout& layout);
    // Replaces them, keeping the input method's.
    static void setTextFormats(QTextLayout& layout, const Ranges& ranges);

    // Shows an input method's text at `position` of the block, with formats at positions of
    // that text; an empty text shows none.
    static void setPreedit(QTextLayout& layout, int position, const QString& text,
                           const Ranges& formats);

    // A position of the block in the layout's text. Past the input method's text it moves by
    // that text's length, and so does the start of a range at its place, but not the end.
    [[nodiscard]] static int layoutPosition(const QTextLayout& layout, int position,
                                            bool endOfRange);
};

} // namespace gui
