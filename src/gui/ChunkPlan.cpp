#include "gui/ChunkPlan.h"

#include "platform/text/ParagraphStyle.h"

#include <QChar>
#include <algorithm>
#include <optional>

namespace gui {
namespace {

using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;
using Cut = ChunkPlan::Cut;

constexpr std::size_t maxLength = ChunkPlan::maxLength;
// How far a cut inside a paragraph moves back so as not to split a character from the
// marks that combine with it.
constexpr std::size_t combiningLookBack = 32;

// The paragraph separators that a line separator may stand for; Qt's frame characters may not.
bool mayBecomeLineSeparator(char16_t separator) {
    return separator == u'\n' || separator == u'\r' || separator == QChar::ParagraphSeparator;
}

// Characters of a right-to-left script, or that embed or isolate a direction.
bool concernsDirection(char32_t code) {
    switch (QChar::direction(code)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// A paragraph, or the part of one within a range: [start, end), where end is its separator
// or the range's end.
struct Paragraph {
    std::size_t start = 0;
    std::size_t end = 0;
    bool rightToLeft = false;
};

Paragraph scan(const AttributedString& text, std::size_t start, std::size_t limit) {
    Paragraph paragraph{start, start, false};
    for (; paragraph.end < limit; ++paragraph.end) {
        const char16_t character = text.characterAt(paragraph.end);
        if (ChunkPlan::isParagraphSeparator(character))
            break;
        if (character < 0x0590 || paragraph.rightToLeft)
            continue;
        char32_t code = character;
        if (QChar::isHighSurrogate(character) && paragraph.end + 1 < limit &&
            QChar::isLowSurrogate(text.characterAt(paragraph.end + 1)))
            code = QChar::surrogateToUcs4(character, text.characterAt(paragraph.end + 1));
        paragraph.rightToLeft = concernsDirection(code);
    }
    return paragraph;
}

// The paragraph styles of a text, read in order: a run's attributes are looked up once.
class Styles {
public:
    explicit Styles(const AttributedString& text) : text_(text) {}

    const ParagraphStyle* at(std::size_t position) {
        if (position < run_.location || position >= run_.end())
            attributes_ = &text_.attributesAt(position, run_);
        return attributes_->paragraphStyle.get();
    }

    // Whether the separator between the two paragraphs may be a line separator in their block: they
    // look the same there as in blocks of their own.
    bool mayJoin(const Paragraph& before, std::size_t separator, const Paragraph& after) {
        if (!mayBecomeLineSeparator(text_.characterAt(separator)) || before.rightToLeft ||
            after.rightToLeft)
            return false;
        const ParagraphStyle* style = at(before.start);
        if (style &&
            (style->spacingBefore != 0 || style->spacingAfter != 0 || style->firstLineIndent != 0))
            return false;
        const ParagraphStyle* next = at(after.start);
        return style == next || (style && next && *style == *next);
    }

private:
    const AttributedString& text_;
    platform::Range run_{0, 0};
    const platform::TextAttributes* attributes_ = nullptr;
};

bool continuesCharacter(const AttributedString& text, std::size_t at) {
    const char16_t character = text.characterAt(at);
    return QChar::isLowSurrogate(character) || QChar::isMark(character) || character == 0x200D ||
           text.characterAt(at - 1) == 0x200D;
}

// Where to cut a paragraph's characters from `from` so that the first part takes at most
// `limit - from`: after the last space in the second half of that, else at the limit, moved
// back so as not to part a character from its marks.
std::size_t cutInside(const AttributedString& text, std::size_t from, std::size_t limit) {
    for (std::size_t at = limit; at > from + (limit - from) / 2; --at)
        if (QChar::isSpace(text.characterAt(at - 1)) && !QChar::isSpace(text.characterAt(at)))
            return at;
    for (std::size_t at = limit; at > from + 1 && limit - at < combiningLookBack; --at)
        if (!continuesCharacter(text, at))
            return at;
    return limit;
}

// A block's characters [start, end), with its first and its last paragraph (the same one
// when it holds no separator).
struct Chunk {
    std::size_t start = 0;
    std::size_t end = 0;
    Paragraph first;
    Paragraph last;

    [[nodiscard]] std::size_t length() const { return end - start; }
};

Chunk summarize(const AttributedString& text, std::size_t start, std::size_t end) {
    Chunk chunk{start, end, scan(text, start, end), {}};
    if (chunk.first.end == end) {
        chunk.last = chunk.first;
        return chunk;
    }
    std::size_t lastStart = end;
    while (!ChunkPlan::isParagraphSeparator(text.characterAt(lastStart - 1)))
        --lastStart;
    chunk.last = scan(text, lastStart, end);
    return chunk;
}

std::size_t startAfter(const Cut& cut) {
    return cut.inParagraph ? cut.at : cut.at + 1;
}

// The blocks between the cuts.
std::vector<Chunk> chunksOf(const AttributedString& text, Range range,
                            const std::vector<Cut>& cuts) {
    std::vector<Chunk> chunks;
    std::size_t start = range.location;
    for (const Cut& cut : cuts) {
        chunks.push_back(summarize(text, start, cut.at));
        start = startAfter(cut);
    }
    chunks.push_back(summarize(text, start, range.end()));
    return chunks;
}

bool isValid(const AttributedString& text, Range range, const Cut& cut) {
    if (!cut.inParagraph)
        return cut.at >= range.location && cut.at < range.end() &&
               ChunkPlan::isParagraphSeparator(text.characterAt(cut.at));
    return cut.at > range.location && cut.at < range.end() &&
           !ChunkPlan::isParagraphSeparator(text.characterAt(cut.at - 1)) &&
           !ChunkPlan::isParagraphSeparator(text.characterAt(cut.at));
}

// The paragraph ends inside blocks that may not be line separators, cut.
void addRequired(const AttributedString& text, Range range, std::vector<Cut>& cuts,
                 Styles& styles) {
    std::vector<Cut> required;
    for (const Chunk& chunk : chunksOf(text, range, cuts)) {
        Paragraph paragraph = chunk.first;
        while (paragraph.end < chunk.end) {
            const Paragraph next = scan(text, paragraph.end + 1, chunk.end);
            if (!styles.mayJoin(paragraph, paragraph.end, next))
                required.push_back({paragraph.end, false});
            paragraph = next;
        }
    }
    cuts.insert(cuts.end(), required.begin(), required.end());
    std::sort(cuts.begin(), cuts.end());
}

// The last paragraph end in [from, to], or none.
std::optional<std::size_t> lastSeparator(const AttributedString& text, std::size_t from,
                                         std::size_t to) {
    for (std::size_t at = to + 1; at-- > from;)
        if (ChunkPlan::isParagraphSeparator(text.characterAt(at)))
            return at;
    return std::nullopt;
}

// Cuts a block too long in two near its middle, so that typing on takes long to fill either
// half: at the last paragraph end before the middle, else at the last one within a block's
// length, else inside the paragraph.
void split(const AttributedString& text, std::size_t start, std::size_t end,
           std::vector<Cut>& cuts) {
    while (end - start > maxLength) {
        const std::size_t middle = start + std::min(maxLength, (end - start) / 2);
        auto separator = lastSeparator(text, start, middle);
        if (!separator)
            separator = lastSeparator(text, middle, start + maxLength);
        if (separator) {
            cuts.push_back({*separator, false});
            start = *separator + 1;
        } else {
            start = cutInside(text, start, middle);
            cuts.push_back({start, true});
        }
    }
}

void splitLong(const AttributedString& text, Range range, std::vector<Cut>& cuts) {
    std::vector<Cut> added;
    for (const Chunk& chunk : chunksOf(text, range, cuts))
        split(text, chunk.start, chunk.end, added);
    cuts.insert(cuts.end(), added.begin(), added.end());
    std::sort(cuts.begin(), cuts.end());
}

Chunk joined(const Chunk& left, const Chunk& right, bool inParagraph) {
    Chunk chunk{left.start, right.end, left.first, right.last};
    if (!inParagraph)
        return chunk;
    if (left.first.end == left.end)
        chunk.first = {left.start, right.first.end,
                       left.first.rightToLeft || right.first.rightToLeft};
    if (right.last.start == right.start)
        chunk.last = {left.last.start, right.end, left.last.rightToLeft || right.last.rightToLeft};
    return chunk;
}

// Joins neighbours that together fill at most half a block, where they may be joined.
void mergeSmall(const AttributedString& text, Range range, std::vector<Cut>& cuts, Styles& styles) {
    const std::vector<Chunk> chunks = chunksOf(text, range, cuts);
    std::vector<Cut> kept;
    Chunk current = chunks.front();
    for (std::size_t index = 0; index < cuts.size(); ++index) {
        const Cut& cut = cuts[index];
        const Chunk& next = chunks[index + 1];
        const std::size_t length = current.length() + next.length() + (cut.inParagraph ? 0 : 1);
        if (length <= maxLength / 2 &&
            (cut.inParagraph || styles.mayJoin(current.last, cut.at, next.first))) {
            current = joined(current, next, cut.inParagraph);
        } else {
            kept.push_back(cut);
            current = next;
        }
    }
    cuts = std::move(kept);
}

} // namespace

bool ChunkPlan::isParagraphSeparator(char16_t character) {
    return mayBecomeLineSeparator(character) || character == 0xFDD0 || character == 0xFDD1;
}

std::vector<ChunkPlan::Cut> ChunkPlan::forText(const AttributedString& text, Range range) {
    std::vector<Cut> cuts;
    Styles styles(text);
    const std::size_t end = range.end();
    Paragraph paragraph = scan(text, range.location, end);
    std::size_t from = paragraph.start;
    std::size_t length = 0; // of the block so far
    for (;;) {
        while (paragraph.end - from > maxLength) {
            from = cutInside(text, from, from + maxLength);
            cuts.push_back({from, true});
        }
        length += paragraph.end - from;
        if (paragraph.end >= end)
            break;
        const std::size_t separator = paragraph.end;
        const Paragraph next = scan(text, separator + 1, end);
        if (length + 1 + (next.end - next.start) <= maxLength &&
            styles.mayJoin(paragraph, separator, next)) {
            ++length;
        } else {
            cuts.push_back({separator, false});
            length = 0;
        }
        paragraph = next;
        from = next.start;
    }
    return cuts;
}

std::vector<ChunkPlan::Cut> ChunkPlan::repaired(const AttributedString& text, Range range,
                                                std::vector<Cut> existing) {
    std::sort(existing.begin(), existing.end());
    existing.erase(std::unique(existing.begin(), existing.end()), existing.end());
    std::erase_if(existing, [&](const Cut& cut) { return !isValid(text, range, cut); });
    Styles styles(text);
    addRequired(text, range, existing, styles);
    splitLong(text, range, existing);
    mergeSmall(text, range, existing, styles);
    return existing;
}

} // namespace gui
