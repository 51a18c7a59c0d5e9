#pragma once

#include "gui/ChunkPlan.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Range.h"

#include <cstddef>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace gui {

// The model's text in a text edit's document, cut into blocks of a bounded length (see
// ChunkPlan), so that Qt lays out, shapes, checks and moves its cursor in a few thousand
// characters at a time whatever the text's shape, and keeps a block's data for many short
// paragraphs rather than for each. Paragraph ends inside a block are line separators there;
// a block that starts inside a paragraph follows a break that only the document has, and
// continues the paragraph (ParagraphLines::continuesParagraph). The document's positions are
// the model's plus one for each such break before them; a model position where a break
// stands is shown after it.
class TextChunks {
public:
    [[nodiscard]] int documentPosition(std::size_t modelPosition) const;
    [[nodiscard]] std::size_t modelPosition(int documentPosition) const;
    // How many characters the document holds beyond the model's.
    [[nodiscard]] std::size_t breakCount() const { return breaks_.size(); }

    // Inserts the whole text at the cursor, into a document that holds nothing else but
    // what stands before the cursor, to be removed after.
    void fill(QTextCursor& cursor, const platform::AttributedString& text);
    // Shows an edit of the model: the characters `replaced` of the text as it was are now
    // `length` characters of `text`.
    void replace(QTextDocument& document, const platform::AttributedString& text,
                 platform::Range replaced, std::size_t length);
    // Shows new attributes of the characters `range`.
    void restyle(QTextDocument& document, const platform::AttributedString& text,
                 platform::Range range);
    // Gives the blocks that hold the characters `range` the formats of their paragraphs.
    void formatBlocks(QTextDocument& document, const platform::AttributedString& text,
                      platform::Range range) const;

private:
    using Cut = ChunkPlan::Cut;

    [[nodiscard]] int documentPositionBefore(std::size_t modelPosition) const;
    // The break whose separator is at the position, or -1.
    [[nodiscard]] int breakAt(int documentPosition) const;
    [[nodiscard]] std::size_t breaksBefore(int documentPosition) const;

    void insert(QTextCursor& cursor, const platform::AttributedString& text, platform::Range range);
    void addBreak(QTextCursor& cursor, const platform::AttributedString& text, std::size_t at);
    // Cuts the blocks around the document's characters [from, to] anew where they must.
    void repair(QTextDocument& document, const platform::AttributedString& text, int from, int to);
    void apply(QTextDocument& document, const platform::AttributedString& text,
               const std::vector<Cut>& existing, const std::vector<Cut>& wanted);

    // Model positions of the document's own breaks, in order.
    std::vector<std::size_t> breaks_;
};

} // namespace gui
