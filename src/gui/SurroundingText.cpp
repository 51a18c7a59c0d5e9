/*
 * Cuts a window of the model's text around a caret for input methods. The constructor walks
 * outward from the caret to the nearest paragraph separators, no farther than reach on either
 * side. It then pulls in any end that would split a surrogate pair. string and offsetOf work on
 * that stored range. before and after cut their own windows from any position, with the same limit
 * and the same care for pairs.
 */
#include "gui/SurroundingText.h"

#include "gui/ChunkPlan.h"
#include "gui/QtString.h"

#include <QChar>
#include <algorithm>

namespace gui {
namespace {

using platform::AttributedString;
using platform::Range;

// Between the two halves of a surrogate pair.
bool splitsPair(const AttributedString& text, std::size_t position) {
    return position > 0 && position < text.length() &&
           QChar::isHighSurrogate(text.characterAt(position - 1)) &&
           QChar::isLowSurrogate(text.characterAt(position));
}

} // namespace

SurroundingText::SurroundingText(const AttributedString& text, std::size_t caret) {
    caret = std::min(caret, text.length());
    // Clamped so it cannot wrap below zero: a caret of 10 gives first 0.
    const std::size_t first = caret - std::min(caret, reach);
    std::size_t start = caret;
    while (start > first && !ChunkPlan::isParagraphSeparator(text.characterAt(start - 1)))
        --start;
    const std::size_t last = std::min(text.length(), caret + reach);
    std::size_t end = caret;
    while (end < last && !ChunkPlan::isParagraphSeparator(text.characterAt(end)))
        ++end;
    // For caret 2048, first is 1024; if 1023 is a high surrogate and 1024 its low half, start
    // becomes 1025 and the orphaned half is left out. The start < caret test keeps start from
    // moving past the caret.
    if (start < caret && splitsPair(text, start))
        ++start;
    if (end > caret && splitsPair(text, end))
        --end;
    range_ = {start, end - start};
}

QString SurroundingText::string(const AttributedString& text) const {
    return toQString(text.substring(range_));
}

int SurroundingText::offsetOf(std::size_t position) const {
    // A position before the range gives 0, and one after it gives the range's length.
    return static_cast<int>(std::clamp(position, range_.location, range_.end()) - range_.location);
}

QString SurroundingText::before(const AttributedString& text, std::size_t position,
                                std::size_t count) {
    position = std::min(position, text.length());
    // A count of 0 gives an empty string.
    std::size_t start = position - std::min({position, count, reach});
    if (splitsPair(text, start))
        ++start;
    return toQString(text.substring({start, position - start}));
}

QString SurroundingText::after(const AttributedString& text, std::size_t position,
                               std::size_t count) {
    position = std::min(position, text.length());
    std::size_t end = position + std::min({text.length() - position, count, reach});
    if (splitsPair(text, end))
        --end;
    return toQString(text.substring({position, end - position}));
}

} // namespace gui
