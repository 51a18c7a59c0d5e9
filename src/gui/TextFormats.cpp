/*
 * Converts the model's attributed text and paragraph styles into Qt character and block formats,
 * and writes them into a QTextDocument through a cursor. insert walks a range run by run with
 * forEachRun, builds a character format once for each distinct attributes object, and inserts each
 * run's characters, or an attachment's image in place of its object character. restyle gives
 * characters already in the document fresh character formats, and formatBlocks sets each block's
 * format from the paragraph style found at that block's first position. Lengths go from twips to
 * layout units by dividing by twenty, and back by multiplying and rounding.
 */
#include "gui/TextFormats.h"

#include "gui/QtString.h"
#include "platform/text/TextAttachment.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace gui {
namespace {

// Twips per point; a point is one unit of the document's layout.
constexpr double twipsPerPoint = 20;
// The object replacement character. A run shows its attachment's image only when it is exactly
// this one character.
constexpr char16_t attachmentCharacter = 0xFFFC;

// Only the three components are passed, so the QColor is fully opaque.
QColor qtColor(const platform::Color& color) {
    return QColor(color.red, color.green, color.blue);
}

// Left, and any value that is not listed, fall through to Qt::AlignLeft.
Qt::Alignment qtAlignment(platform::TextAlignment alignment) {
    switch (alignment) {
    case platform::TextAlignment::Center:
        return Qt::AlignHCenter;
    case platform::TextAlignment::Right:
        return Qt::AlignRight;
    case platform::TextAlignment::Justified:
        return Qt::AlignJustify;
    case platform::TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The model measures tab stops from the left margin, Qt from where each line starts: they
// are placed for the first line, which starts after both indents.
QList<QTextOption::Tab> qtTabs(const platform::ParagraphStyle& style) {
    // A sorted copy is made, so the style's own list stays as it is. Example: leftIndent 720 and
    // firstLineIndent 360 give lineStart 1080. A stop at 1440 becomes a tab 360 twips, or 18
    // units, from the line's start, and a stop at 1000 is dropped.
    std::vector<std::int32_t> positions = style.tabStops;
    std::sort(positions.begin(), positions.end());
    const std::int32_t lineStart = style.leftIndent + style.firstLineIndent;
    QList<QTextOption::Tab> tabs;
    // A stop at or before the line's start would get a zero or negative position, so it gets no
    // tab.
    for (const std::int32_t position : positions)
        if (position > lineStart)
            tabs.append(QTextOption::Tab(TextFormats::pixelsFromTwips(position - lineStart),
                                         QTextOption::LeftTab));
    return tabs;
}

// The image goes into the document's resources under a name of its own.
bool insertImage(QTextCursor& cursor, const platform::TextAttachment& attachment) {
    // QImage::fromData finds the format from the bytes themselves. Bytes it cannot decode give a
    // null image and false, and the caller then inserts the character as plain text.
    const auto& bytes = attachment.contents();
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                          static_cast<int>(bytes.size()));
    if (image.isNull())
        return false;
    // The name comes from the attachment's address. Inserting the same attachment object again
    // gives the same name, and addResource then replaces the earlier image under it.
    const QUrl name(QStringLiteral("attachment:%1").arg(reinterpret_cast<quintptr>(&attachment)));
    cursor.document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    // The image's own pixel size is used as its width and height in the layout.
    format.setWidth(image.width());
    format.setHeight(image.height());
    cursor.insertImage(format);
    return true;
}

// The characters straight from the text's storage, without a copy between.
QString charactersOf(const platform::AttributedString& text, platform::Range run) {
    // The text's storage may hand the run back as two pieces, and either may be empty. The string
    // is sized for both, the first piece is copied in, and the second is copied where the first
    // copy ended.
    const platform::GapBuffer::Pieces pieces = text.characters(run);
    QString characters(static_cast<qsizetype>(pieces.first.size() + pieces.second.size()),
                       Qt::Uninitialized);
    std::copy(pieces.second.begin(), pieces.second.end(),
              std::copy(pieces.first.begin(), pieces.first.end(), characters.data()));
    return characters;
}

void insertRun(QTextCursor& cursor, const platform::AttributedString& text, platform::Range run,
               const platform::TextAttributes& attributes, const QTextCharFormat& format,
               bool paragraphsAsLines) {
    // Short-circuiting means insertImage is tried only for a single attachment character. If
    // decoding fails, the character is inserted as text, so it still takes exactly one position.
    if (attributes.attachment && run.length == 1 &&
        text.characterAt(run.location) == attachmentCharacter &&
        insertImage(cursor, *attributes.attachment))
        return;
    QString characters = charactersOf(text, run);
    // Each replacement is one character for one character, so the length and every later position
    // stay the same as the model's.
    if (paragraphsAsLines)
        for (QChar& character : characters)
            if (character == u'\n' || character == u'\r' || character == QChar::ParagraphSeparator)
                character = QChar::LineSeparator;
    cursor.insertText(characters, format);
}

// The end is clamped to the text's length, so a range beyond it inserts nothing past the end.
// attributesAt reports the whole run holding `at`, which may begin before `at` or end past `end`,
// so each piece is clipped. Example: range {5,10} and a run {0,8} give a piece {5,3}, and the next
// piece starts at 8. The loop moves on only while the reported run ends after `at`.
template <typename Each>
void forEachRun(const platform::AttributedString& text, platform::Range range, Each each) {
    std::size_t at = range.location;
    const std::size_t end = std::min(range.end(), text.length());
    while (at < end) {
        platform::Range run;
        const auto& attributes = text.attributesAt(at, run);
        const std::size_t runEnd = std::min(run.end(), end);
        each(platform::Range{at, runEnd - at}, attributes);
        at = runEnd;
    }
}

} // namespace

// Without a font, no font properties are set, so the document's default font applies. Underline
// and strikethrough are always set, so false clears them explicitly.
QTextCharFormat TextFormats::charFormat(const platform::TextAttributes& attributes) {
    QTextCharFormat format;
    if (attributes.font) {
        format.setFontFamilies({toQString(attributes.font->family())});
        format.setFontPointSize(attributes.font->pointSize());
        format.setFontWeight(attributes.font->isBold() ? QFont::Bold : QFont::Normal);
        format.setFontItalic(attributes.font->isItalic());
    }
    format.setFontUnderline(attributes.underline);
    format.setFontStrikeOut(attributes.strikethrough);
    if (attributes.foregroundColor)
        format.setForeground(qtColor(*attributes.foregroundColor));
    if (attributes.backgroundColor)
        format.setBackground(qtColor(*attributes.backgroundColor));
    if (attributes.link) {
        format.setAnchor(true);
        format.setAnchorHref(toQString(*attributes.link));
    }
    return format;
}

// Every length is converted from twips. Tab positions are set only when the style has stops;
// otherwise Qt's default tabs stay in place.
QTextBlockFormat TextFormats::blockFormat(const platform::ParagraphStyle& style) {
    QTextBlockFormat format;
    format.setAlignment(qtAlignment(style.alignment));
    format.setLeftMargin(pixelsFromTwips(style.leftIndent));
    format.setRightMargin(pixelsFromTwips(style.rightIndent));
    format.setTextIndent(pixelsFromTwips(style.firstLineIndent));
    format.setTopMargin(pixelsFromTwips(style.spacingBefore));
    format.setBottomMargin(pixelsFromTwips(style.spacingAfter));
    if (!style.tabStops.empty())
        format.setTabPositions(qtTabs(style));
    return format;
}

// Example: 240 twips give 12 units.
double TextFormats::pixelsFromTwips(double twips) {
    return twips / twipsPerPoint;
}

// Example: 12.34 units give 246.8, which lround turns into 247 twips. Halves round away from zero.
std::int32_t TextFormats::twipsFromPixels(double pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * twipsPerPoint));
}

// Runs share their attributes, so that a long text has few: each becomes a format once.
void TextFormats::insert(QTextCursor& cursor, const platform::AttributedString& text,
                         platform::Range range, bool paragraphsAsLines) {
    // The map is keyed by the attributes' address. Runs that point to the same object share one
    // format, while equal attributes held in separate objects each get their own format. The map
    // lives only for this call.
    std::unordered_map<const platform::TextAttributes*, QTextCharFormat> formats;
    forEachRun(text, range, [&](platform::Range run, const platform::TextAttributes& attributes) {
        // try_emplace default-constructs an entry only for an address not seen yet; only then is
        // the format computed.
        const auto [format, added] = formats.try_emplace(&attributes);
        if (added)
            format->second = charFormat(attributes);
        insertRun(cursor, text, run, attributes, format->second, paragraphsAsLines);
    });
}

// Each run is selected from its model position to its end, and setCharFormat replaces the
// selection's format rather than merging into it. This relies on the document's positions being
// the model's. The cursor is left selecting the last run.
void TextFormats::restyle(QTextCursor& cursor, const platform::AttributedString& text,
                          platform::Range range) {
    forEachRun(text, range, [&](platform::Range run, const platform::TextAttributes& attributes) {
        cursor.setPosition(static_cast<int>(run.location));
        cursor.setPosition(static_cast<int>(run.end()), QTextCursor::KeepAnchor);
        cursor.setCharFormat(charFormat(attributes));
    });
}

// If range.end() lies beyond the document, `last` is an invalid block, and the loop runs until
// block.next() becomes invalid at the document's end.
void TextFormats::formatBlocks(QTextCursor& cursor, const platform::AttributedString& text,
                               platform::Range range) {
    QTextDocument* document = cursor.document();
    QTextBlock block = document->findBlock(static_cast<int>(range.location));
    const QTextBlock last = document->findBlock(static_cast<int>(range.end()));
    while (block.isValid()) {
        const auto position = static_cast<std::size_t>(block.position());
        // A block takes the paragraph style of its first character; a block with none gets a
        // default block format.
        const auto& style = text.attributesAt(position).paragraphStyle;
        const QTextBlockFormat format = style ? blockFormat(*style) : QTextBlockFormat();
        // An unchanged paragraph keeps its layout.
        if (block.blockFormat() != format)
            QTextCursor(block).setBlockFormat(format);
        if (block == last)
            break;
        block = block.next();
    }
}

} // namespace gui
