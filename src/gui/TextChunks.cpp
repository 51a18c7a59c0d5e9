/*
 * Keeps a QTextDocument's blocks in step with the model's text. ChunkPlan decides where blocks are
 * cut, and a cut inside a paragraph becomes an extra block separator with no model character
 * behind it. breaks_ holds these cuts as sorted model positions. documentPosition and
 * modelPosition convert between the two texts by counting breaks. fill builds the document, and
 * replace and restyle edit part of it; repair then reads the cuts around the edit, asks ChunkPlan
 * for the wanted ones, applies the differences and resets the block formats.
 */
#include "gui/TextChunks.h"

#include "gui/ParagraphLines.h"
#include "gui/TextFormats.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace gui {
namespace {

using platform::AttributedString;
using platform::Range;

// A change of the cuts, at a model position.
struct Change {
    // addBreak and removeBreak add or delete an in-paragraph separator; endBlock turns a line
    // separator back into the model's paragraph separator, and joinBlocks does the reverse.
    enum Kind { removeBreak, addBreak, endBlock, joinBlocks };

    std::size_t at;
    Kind kind;

    // Later positions first; at one position, the separator's character before the break
    // in front of it.
    bool operator<(const Change& other) const {
        const bool onCharacter = kind == endBlock || kind == joinBlocks;
        const bool otherOnCharacter = other.kind == endBlock || other.kind == joinBlocks;
        // For example {5,addBreak}, {10,addBreak}, {10,joinBlocks} sort as {10,joinBlocks},
        // {10,addBreak}, {5,addBreak}. Working from the end keeps the document positions of
        // changes still to come valid.
        return at != other.at ? at > other.at : onCharacter && !otherOnCharacter;
    }
};

// Both vectors must be sorted by Cut's own order; a cut found in both yields no change.
std::vector<Change> changesBetween(const std::vector<ChunkPlan::Cut>& existing,
                                   const std::vector<ChunkPlan::Cut>& wanted) {
    std::vector<ChunkPlan::Cut> removed;
    std::vector<ChunkPlan::Cut> added;
    std::set_difference(existing.begin(), existing.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(removed));
    std::set_difference(wanted.begin(), wanted.end(), existing.begin(), existing.end(),
                        std::back_inserter(added));
    std::vector<Change> changes;
    changes.reserve(removed.size() + added.size());
    for (const auto& cut : removed)
        changes.push_back({cut.at, cut.inParagraph ? Change::removeBreak : Change::joinBlocks});
    for (const auto& cut : added)
        changes.push_back({cut.at, cut.inParagraph ? Change::addBreak : Change::endBlock});
    std::sort(changes.begin(), changes.end());
    return changes;
}

QTextCharFormat formatAt(const AttributedString& text, std::size_t at) {
    return TextFormats::charFormat(text.attributesAt(at));
}

// Replaces the document's character at `position` by `character`, a block separator or not.
void replaceCharacter(QTextDocument& document, int position, QChar character,
                      const QTextCharFormat& format) {
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.insertText(QString(character), format);
}

} // namespace

// Counts the breaks at or before the position, so the position lands after a break that stands
// there. With breaks {4, 9}, model 4 gives 5, while documentPositionBefore(4) gives 4, the break's
// own separator.
int TextChunks::documentPosition(std::size_t modelPosition) const {
    const auto before = std::upper_bound(breaks_.begin(), breaks_.end(), modelPosition);
    return static_cast<int>(modelPosition + static_cast<std::size_t>(before - breaks_.begin()));
}

int TextChunks::documentPositionBefore(std::size_t modelPosition) const {
    const auto before = std::lower_bound(breaks_.begin(), breaks_.end(), modelPosition);
    return static_cast<int>(modelPosition + static_cast<std::size_t>(before - breaks_.begin()));
}

// Break k's separator stands at breaks_[k] + k, which grows with k.
std::size_t TextChunks::breaksBefore(int documentPosition) const {
    // Finds how many separators lie strictly before the document position. With breaks {4, 9} the
    // separators are at 4 and 10: documentPosition 10 gives 1 and 11 gives 2, so both map to model
    // 9.
    std::size_t low = 0;
    std::size_t high = breaks_.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (breaks_[middle] + middle < static_cast<std::size_t>(documentPosition))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::size_t TextChunks::modelPosition(int documentPosition) const {
    return static_cast<std::size_t>(documentPosition) - breaksBefore(documentPosition);
}

int TextChunks::breakAt(int documentPosition) const {
    const std::size_t index = breaksBefore(documentPosition);
    // A negative position, as for the first block's predecessor in formatBlocks, converts to the
    // largest size_t, so the search passes every break and the answer is -1.
    if (index < breaks_.size() &&
        breaks_[index] + index == static_cast<std::size_t>(documentPosition))
        return static_cast<int>(index);
    return -1;
}

void TextChunks::fill(QTextCursor& cursor, const AttributedString& text) {
    breaks_.clear();
    insert(cursor, text, {0, text.length()});
}

void TextChunks::replace(QTextDocument& document, const AttributedString& text, Range replaced,
                         std::size_t length) {
    // With breaks {4, 9}, replacing {2, 5} by 3 characters: start is 2 and end is
    // documentPositionBefore(7) = 8. Break 4 is erased, and break 9 becomes 9 - 5 + 3 = 7.
    // Removing 2..8 deletes the break's separator with the text.
    const int start = documentPosition(replaced.location);
    const int end = replaced.length > 0 ? documentPositionBefore(replaced.end()) : start;
    // The breaks inside go with the characters; those after move with the text.
    auto first = std::upper_bound(breaks_.begin(), breaks_.end(), replaced.location);
    // For an insertion nothing is erased; a break at the insertion point stays put, and the new
    // text goes after its separator.
    const auto last =
        replaced.length > 0 ? std::lower_bound(first, breaks_.end(), replaced.end()) : first;
    for (auto moved = breaks_.erase(first, last); moved != breaks_.end(); ++moved)
        *moved = *moved - replaced.length + length;
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    insert(cursor, text, {replaced.location, length});
    // The repair spans the inserted text, from start to where the cursor stopped.
    repair(document, text, start, cursor.position());
}

void TextChunks::restyle(QTextDocument& document, const AttributedString& text, Range range) {
    QTextCursor cursor(&document);
    // Each attribute run is clamped to the range and formatted from after the breaks at its start
    // to before those at its end, so the separators inside it take the format too.
    for (std::size_t at = range.location; at < range.end();) {
        Range run;
        const auto& attributes = text.attributesAt(at, run);
        const std::size_t end = std::min(run.end(), range.end());
        cursor.setPosition(documentPosition(at));
        cursor.setPosition(documentPositionBefore(end), QTextCursor::KeepAnchor);
        cursor.setCharFormat(TextFormats::charFormat(attributes));
        at = end;
    }
    // The paragraphs' styles may have changed whether they may share blocks.
    repair(document, text, documentPosition(range.location), documentPositionBefore(range.end()));
}

void TextChunks::formatBlocks(QTextDocument& document, const AttributedString& text,
                              Range range) const {
    QTextBlock block = document.findBlock(documentPosition(range.location));
    const QTextBlock last = document.findBlock(documentPositionBefore(range.end()));
    while (block.isValid()) {
        const auto& style = text.attributesAt(modelPosition(block.position())).paragraphStyle;
        QTextBlockFormat format = style ? TextFormats::blockFormat(*style) : QTextBlockFormat();
        // The separator just before this block is a break, so the block continues the paragraph
        // above.
        if (breakAt(block.position() - 1) >= 0)
            ParagraphLines::setContinuesParagraph(format);
        // An unchanged paragraph keeps its layout.
        if (block.blockFormat() != format)
            QTextCursor(block).setBlockFormat(format);
        if (block == last)
            break;
        block = block.next();
    }
}

// Paragraph ends inside blocks become line separators.
void TextChunks::insert(QTextCursor& cursor, const AttributedString& text, Range range) {
    std::size_t at = range.location;
    // A paragraph-end cut inserts its separator character alone and the next run starts after it;
    // an in-paragraph cut uses no model character, so the next run starts at the cut.
    for (const Cut& cut : ChunkPlan::forText(text, range)) {
        TextFormats::insert(cursor, text, {at, cut.at - at}, true);
        if (cut.inParagraph) {
            addBreak(cursor, text, cut.at);
            at = cut.at;
        } else {
            TextFormats::insert(cursor, text, {cut.at, 1}, false);
            at = cut.at + 1;
        }
    }
    TextFormats::insert(cursor, text, {at, range.end() - at}, true);
}

void TextChunks::addBreak(QTextCursor& cursor, const AttributedString& text, std::size_t at) {
    // The new block keeps the current block format and takes the character format of the model
    // character at the cut. upper_bound keeps breaks_ sorted.
    cursor.insertBlock(cursor.blockFormat(), formatAt(text, at));
    breaks_.insert(std::upper_bound(breaks_.begin(), breaks_.end(), at), at);
}

// From the block before the one at `from` to the block after the one at `to`.
void TextChunks::repair(QTextDocument& document, const AttributedString& text, int from, int to) {
    // The range is widened by one block on each side. When `to` lies past the document, the last
    // block is used.
    QTextBlock first = document.findBlock(from);
    if (first.previous().isValid())
        first = first.previous();
    QTextBlock last = document.findBlock(to);
    if (!last.isValid())
        last = document.lastBlock();
    if (last.next().isValid())
        last = last.next();
    std::vector<Cut> existing;
    for (QTextBlock block = first; block != last; block = block.next()) {
        // A block's length includes its separator, so this is the separator's position.
        const int separator = block.position() + block.length() - 1;
        const int index = breakAt(separator);
        // A break records the cut at its model position; any other separator is a model character
        // and records an end-of-paragraph cut.
        existing.push_back(index >= 0 ? Cut{breaks_[static_cast<std::size_t>(index)], true}
                                      : Cut{modelPosition(separator), false});
    }
    std::sort(existing.begin(), existing.end());
    const std::size_t start = modelPosition(first.position());
    const Range range{start, modelPosition(last.position() + last.length() - 1) - start};
    apply(document, text, existing, ChunkPlan::repaired(text, range, existing));
    formatBlocks(document, text, range);
}

void TextChunks::apply(QTextDocument& document, const AttributedString& text,
                       const std::vector<Cut>& existing, const std::vector<Cut>& wanted) {
    QTextCursor cursor(&document);
    // The changes come last position first, so converting each one's model position only needs the
    // breaks before it, which are still untouched.
    for (const Change& change : changesBetween(existing, wanted)) {
        switch (change.kind) {
        // The model's separator character goes in, and Qt's insertText turns a paragraph separator
        // into a new block.
        case Change::endBlock:
            replaceCharacter(document, documentPosition(change.at), text.characterAt(change.at),
                             formatAt(text, change.at));
            break;
        // breaks_ stays as it is: the character is a model character, and only its form in the
        // document changes.
        case Change::joinBlocks:
            replaceCharacter(document, documentPosition(change.at), QChar::LineSeparator,
                             formatAt(text, change.at));
            break;
        case Change::addBreak:
            cursor.setPosition(documentPositionBefore(change.at));
            addBreak(cursor, text, change.at);
            break;
        case Change::removeBreak: {
            // documentPositionBefore lands on the break's own separator; deleting it joins the two
            // blocks.
            const int position = documentPositionBefore(change.at);
            cursor.setPosition(position);
            cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            breaks_.erase(std::lower_bound(breaks_.begin(), breaks_.end(), change.at));
            break;
        }
        }
    }
}

} // namespace gui
