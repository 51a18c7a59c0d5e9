/*
 * Builds attribute changes for the Format menu, the font panel and the ruler, and applies them to
 * a range of a TextStorage or an AttributedString. Each change maps one run's attributes to new
 * ones. Font changes go through withFont, which starts from the run's font or the default.
 * Paragraph-style changes go through withParagraphStyle, which edits a copy of the run's style or
 * a default one. apply collects every changed piece with changedPieces before writing any of them,
 * and joiningParagraph uses apply to give inserted text the style of the paragraph it joins.
 */
#include "platform/ui/TextFormatting.h"

#include "platform/ui/TextStorage.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Computed before any is applied: each change merges runs and so moves the run boundaries.
std::vector<std::pair<Range, TextAttributes>>
changedPieces(const AttributedString& text, Range range, const TextFormatting::Change& change) {
    // A range running past the text is cut at its length; one starting at or past the end yields
    // no pieces.
    const std::size_t end = std::min(range.end(), text.length());
    std::vector<std::pair<Range, TextAttributes>> pieces;
    for (std::size_t index = range.location; index < end;) {
        Range run;
        // attributesAt fills run with the whole run holding index, which may begin before index.
        const TextAttributes& attributes = text.attributesAt(index, run);
        // The piece starts at index, not at the run's start, and stops at whichever comes first,
        // the run's end or the range's end: with a run {0,10} and a range {4,3}, the piece is
        // {4,3}.
        const Range piece{index, std::min(run.end(), end) - index};
        pieces.emplace_back(piece, change(attributes));
        index = piece.end();
    }
    return pieces;
}

TextFormatting::Change withFont(std::function<Font(const Font&)> change) {
    return [change = std::move(change)](const TextAttributes& attributes) {
        TextAttributes changed = attributes;
        // A run without a font gets fontOf's default first, so after the change it always holds an
        // explicit font.
        changed.font = change(TextFormatting::fontOf(attributes));
        return changed;
    };
}

TextFormatting::Change withParagraphStyle(std::function<void(ParagraphStyle&)> change) {
    return [change = std::move(change)](const TextAttributes& attributes) {
        // A run without a style starts from a default ParagraphStyle; the edited copy goes into a
        // new object, so the old shared style is never modified.
        ParagraphStyle style =
            attributes.paragraphStyle ? *attributes.paragraphStyle : ParagraphStyle();
        change(style);
        TextAttributes changed = attributes;
        changed.paragraphStyle = std::make_shared<const ParagraphStyle>(std::move(style));
        return changed;
    };
}

} // namespace

Font TextFormatting::fontOf(const TextAttributes& attributes) {
    return attributes.font.value_or(Font(u"Helvetica", 12));
}

TextFormatting::Change TextFormatting::bold(bool on) {
    return withFont([on](const Font& font) {
        return Font(font.family(), font.pointSize(), on, font.isItalic());
    });
}

TextFormatting::Change TextFormatting::italic(bool on) {
    return withFont([on](const Font& font) {
        return Font(font.family(), font.pointSize(), font.isBold(), on);
    });
}

TextFormatting::Change TextFormatting::fontFamily(const String& family) {
    return withFont([family](const Font& font) {
        return Font(family, font.pointSize(), font.isBold(), font.isItalic());
    });
}

TextFormatting::Change TextFormatting::fontSize(double pointSize) {
    return withFont([pointSize](const Font& font) {
        return Font(font.family(), pointSize, font.isBold(), font.isItalic());
    });
}

TextFormatting::Change TextFormatting::fontSizeBy(double points) {
    return withFont([points](const Font& font) {
        // Clamped at one point: a 3-point font with points -5 becomes 1, not -2.
        return Font(font.family(), std::max(1.0, font.pointSize() + points), font.isBold(),
                    font.isItalic());
    });
}

TextFormatting::Change TextFormatting::fontConversion(const Font& shown, const Font& picked) {
    return withFont([shown, picked](const Font& font) {
        // Where the panel left an aspect as it showed it, the run keeps its own value. With shown
        // 12 bold and picked 14 bold, a 10-point plain run becomes 14 and stays plain.
        const auto pick = [](auto was, auto now, auto kept) { return was == now ? kept : now; };
        return Font(pick(shown.family(), picked.family(), font.family()),
                    pick(shown.pointSize(), picked.pointSize(), font.pointSize()),
                    pick(shown.isBold(), picked.isBold(), font.isBold()),
                    pick(shown.isItalic(), picked.isItalic(), font.isItalic()));
    });
}

TextFormatting::Change TextFormatting::underline(bool on) {
    return [on](const TextAttributes& attributes) {
        TextAttributes changed = attributes;
        changed.underline = on;
        return changed;
    };
}

TextFormatting::Change TextFormatting::foregroundColor(Color color) {
    return [color](const TextAttributes& attributes) {
        TextAttributes changed = attributes;
        changed.foregroundColor = color;
        return changed;
    };
}

TextFormatting::Change TextFormatting::alignment(TextAlignment alignment) {
    return [alignment](const TextAttributes& attributes) {
        // The same copy-then-replace as withParagraphStyle, so a run without a style gets a
        // default one with only the alignment set.
        ParagraphStyle style =
            attributes.paragraphStyle ? *attributes.paragraphStyle : ParagraphStyle();
        style.alignment = alignment;
        TextAttributes changed = attributes;
        changed.paragraphStyle = std::make_shared<const ParagraphStyle>(std::move(style));
        return changed;
    };
}

TextFormatting::Change TextFormatting::firstLineIndent(std::int32_t indent) {
    return withParagraphStyle([indent](ParagraphStyle& style) { style.firstLineIndent = indent; });
}

TextFormatting::Change TextFormatting::leftIndent(std::int32_t indent) {
    return withParagraphStyle([indent](ParagraphStyle& style) { style.leftIndent = indent; });
}

TextFormatting::Change TextFormatting::rightIndent(std::int32_t indent) {
    return withParagraphStyle([indent](ParagraphStyle& style) { style.rightIndent = indent; });
}

TextFormatting::Change TextFormatting::tabStops(std::vector<std::int32_t> positions) {
    return withParagraphStyle(
        [positions = std::move(positions)](ParagraphStyle& style) { style.tabStops = positions; });
}

Range TextFormatting::paragraphRange(const AttributedString& text, Range range) {
    const std::size_t length = text.length();
    std::size_t start = std::min(range.location, length);
    // last is the index of the range's last character; an empty range uses its start, so a caret
    // still gets its paragraph. For "ab\ncd" and {4,0}, start moves back to 3, end scans to 5, and
    // the result is {3,2}.
    const std::size_t last = range.length > 0 ? std::min(range.end(), length) - 1 : start;
    while (start > 0 && !isParagraphSeparator(text.characterAt(start - 1)))
        --start;
    // The max matters only for a range starting past the text's end, where last is one below the
    // clamped start.
    std::size_t end = std::max(last, start);
    while (end < length && !isParagraphSeparator(text.characterAt(end)))
        ++end;
    // The separator is taken into the paragraph; a carriage return followed by a line feed takes
    // only the carriage return, and the line feed forms a paragraph of its own.
    if (end < length)
        ++end;
    return {start, end - start};
}

bool TextFormatting::isParagraphSeparator(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2029';
}

bool TextFormatting::isParagraphStart(const AttributedString& text, std::size_t index) {
    // index zero is tested first so that index - 1 is never read; an index past the length is no
    // start.
    return index == 0 ||
           (index <= text.length() && isParagraphSeparator(text.characterAt(index - 1)));
}

AttributedString TextFormatting::joiningParagraph(const AttributedString& text, std::size_t at,
                                                  AttributedString inserted) {
    // At the text's end there is no character whose style could be read, so the insertion is kept
    // as it is there too.
    if (at >= text.length() || !isParagraphStart(text, at))
        return inserted;
    // lastLine stops just after the inserted text's last separator, or at 0 when it has none, in
    // which case the whole insertion takes the style.
    std::size_t lastLine = inserted.length();
    while (lastLine > 0 && !isParagraphSeparator(inserted.characterAt(lastLine - 1)))
        --lastLine;
    // The pointer is shared with the paragraph at the insertion point, and a missing style is
    // carried over as missing.
    const auto style = text.attributesAt(at).paragraphStyle;
    apply(inserted, {lastLine, inserted.length() - lastLine},
          [&style](const TextAttributes& attributes) {
              TextAttributes joined = attributes;
              joined.paragraphStyle = style;
              return joined;
          });
    return inserted;
}

void TextFormatting::apply(TextStorage& storage, Range range, const Change& change) {
    // Each write is a separate setAttributes call on the storage, one per piece, in order from the
    // range's start.
    for (const auto& [piece, attributes] : changedPieces(storage.attributedString(), range, change))
        storage.setAttributes(attributes, piece);
}

void TextFormatting::apply(AttributedString& text, Range range, const Change& change) {
    for (const auto& [piece, attributes] : changedPieces(text, range, change))
        text.setAttributes(attributes, piece);
}

} // namespace platform
