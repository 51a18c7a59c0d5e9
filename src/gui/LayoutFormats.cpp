/*
 * Translates a block layout's format ranges between the block's positions and the layout's, which
 * count the pre-edit text inserted at its area. A range lying wholly in that area is the input
 * method's. Every other range is the block's, moved back by the area's length where it stands past
 * it. shown puts the block's ranges into layout positions, adds the pre-edit ones and sorts them
 * all by start.
 */
#include "gui/LayoutFormats.h"

#include <algorithm>

namespace gui {
namespace {

struct PreeditArea {
    int position = -1;
    int length = 0;

    [[nodiscard]] bool holds(const QTextLayout::FormatRange& range) const {
        return length > 0 && range.start >= position &&
               range.start + range.length <= position + length;
    }
    // The way back from layoutPosition.
    [[nodiscard]] int blockPosition(int layoutPosition) const {
        // With the area at 5 and 3 long, layout position 9 is block position 6.
        return length > 0 && layoutPosition >= position + length ? layoutPosition - length
                                                                 : layoutPosition;
    }
};

PreeditArea areaOf(const QTextLayout& layout) {
    return {layout.preeditAreaPosition(), static_cast<int>(layout.preeditAreaText().size())};
}

LayoutFormats::Ranges shown(const QTextLayout& layout, const LayoutFormats::Ranges& text,
                            const LayoutFormats::Ranges& preedit) {
    LayoutFormats::Ranges all;
    all.reserve(text.size() + preedit.size());
    for (auto range : text) {
        // An end at the area's place stays before the pre-edit text, so a range ending there does
        // not stretch over it.
        const int end = LayoutFormats::layoutPosition(layout, range.start + range.length, true);
        range.start = LayoutFormats::layoutPosition(layout, range.start, false);
        range.length = end - range.start;
        all.append(range);
    }
    all.append(preedit);
    // Stable, so of two ranges with the same start the block's comes first.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& one, const auto& other) { return one.start < other.start; });
    return all;
}

} // namespace

LayoutFormats::Ranges LayoutFormats::textFormats(const QTextLayout& layout) {
    const PreeditArea area = areaOf(layout);
    Ranges ranges;
    for (auto range : layout.formats()) {
        if (area.holds(range))
            continue;
        const int end = area.blockPosition(range.start + range.length);
        range.start = area.blockPosition(range.start);
        range.length = end - range.start;
        ranges.append(range);
    }
    return ranges;
}

void LayoutFormats::setTextFormats(QTextLayout& layout, const Ranges& ranges) {
    const PreeditArea area = areaOf(layout);
    Ranges preedit;
    for (const auto& range : layout.formats())
        if (area.holds(range))
            preedit.append(range);
    layout.setFormats(shown(layout, ranges, preedit));
}

void LayoutFormats::setPreedit(QTextLayout& layout, int position, const QString& text,
                               const Ranges& formats) {
    // These are read while the old area is still set, which mapping them back needs.
    const Ranges own = textFormats(layout);
    layout.setPreeditArea(text.isEmpty() ? -1 : position, text);
    Ranges preedit;
    if (!text.isEmpty())
        for (auto range : formats) {
            // Moves them from the pre-edit text's positions to the layout's, where that text
            // starts at position.
            range.start += position;
            preedit.append(range);
        }
    layout.setFormats(shown(layout, own, preedit));
}

int LayoutFormats::layoutPosition(const QTextLayout& layout, int position, bool endOfRange) {
    const PreeditArea area = areaOf(layout);
    // With the area at 5 and 3 long, 4 stays 4 and 7 becomes 10, while 5 becomes 8 as a start but
    // stays 5 as an end.
    if (area.length == 0 || position < area.position || (position == area.position && endOfRange))
        return position;
    return position + area.length;
}

} // namespace gui
