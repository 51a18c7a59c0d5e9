/*
 * Builds an attributed text from the fuzzer's bytes and loads it into a QTextDocument that uses
 * ParagraphLayout, going through TextChunks. It then checks that document and model agree position
 * by position, and that the layout places, hits and draws every block. Next it applies edits and
 * restyles to the model, passes each one to the chunks inside an edit block, and checks agreement
 * after each. Finally it checks the layout again. Every failed check aborts, which the fuzzer
 * records as a crash.
 */
#include "gui/ChunkPlan.h"
#include "gui/ParagraphLayout.h"
#include "gui/ParagraphLines.h"
#include "gui/TextChunks.h"
#include "platform/text/AttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>

using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::String;
using platform::TextAttributes;

namespace {

// A text long enough for several blocks, yet quick to lay out.
constexpr std::size_t maximumLength = 5 * gui::ChunkPlan::maxLength / 2;

// Uses abort rather than assert, so the checks also hold in builds without assertions.
void check(bool holds) {
    if (!holds)
        std::abort();
}

// Code units as a text holds them: paragraph and line ends, right-to-left letters, marks,
// surrogates (lone ones too), and any other unit.
String characters(FuzzedDataProvider& data, std::size_t count) {
    // On each unit, ConsumeBool chooses between this table and an arbitrary 16-bit unit.
    static constexpr char16_t common[] = {u'\n',  u'\r',  0x2029, 0x2028, u' ',   u'\t',
                                          u'a',   0x05D0, 0x0627, 0x0301, 0x200D, 0xD83D,
                                          0xDE00, 0xFFFC, 0xFDD0, 0x202E, 0x2067, u'W'};
    String units;
    // Stops early when the bytes run out, so count is only an upper bound and the result may be
    // empty.
    for (std::size_t i = 0; i < count && data.remaining_bytes() > 0; ++i)
        units += data.ConsumeBool()
                     ? common[data.ConsumeIntegralInRange<std::size_t>(0, std::size(common) - 1)]
                     : data.ConsumeIntegral<char16_t>();
    return units;
}

std::shared_ptr<const TextAttributes> attributes(FuzzedDataProvider& data) {
    ParagraphStyle style;
    // Only the values 0 to 3 are produced.
    style.alignment = static_cast<platform::TextAlignment>(data.ConsumeIntegralInRange(0, 3));
    // A negative first-line indent is allowed, down to -2000.
    style.firstLineIndent = data.ConsumeIntegralInRange(-2000, 2000);
    style.leftIndent = data.ConsumeIntegralInRange(0, 4000);
    style.rightIndent = data.ConsumeIntegralInRange(0, 4000);
    // ConsumeBool makes zero spacing frequent.
    style.spacingBefore = data.ConsumeBool() ? 0 : data.ConsumeIntegralInRange(0, 400);
    style.spacingAfter = data.ConsumeBool() ? 0 : data.ConsumeIntegralInRange(0, 400);
    for (int stops = data.ConsumeIntegralInRange(0, 3); stops > 0; --stops)
        style.tabStops.push_back(data.ConsumeIntegralInRange(0, 8000));
    TextAttributes made;
    // When this is false, the attributes carry no paragraph style at all.
    if (data.ConsumeBool())
        made.paragraphStyle = std::make_shared<const ParagraphStyle>(style);
    return std::make_shared<const TextAttributes>(made);
}

// Runs of characters in paragraph styles, some of them repeated into long ones.
AttributedString text(FuzzedDataProvider& data) {
    AttributedString made;
    auto style = attributes(data);
    // Ends when the bytes run out, when the length cap is reached, or when ConsumeBool says stop.
    while (data.remaining_bytes() > 0 && made.length() < maximumLength && data.ConsumeBool()) {
        if (data.ConsumeBool())
            style = attributes(data);
        const String run = characters(data, data.ConsumeIntegralInRange(1, 40));
        // Appends only while the whole run still fits. With made at maximumLength - 50 and a run
        // of 40, one append reaches maximumLength - 10, and the next one would overflow, so the
        // loop stops.
        for (std::size_t times = data.ConsumeIntegralInRange(1, 600);
             times > 0 && made.length() + run.size() <= maximumLength; --times)
            made.append(run, style);
    }
    return made;
}

// The document holds the model's text as the chunks place it, in blocks of bounded length.
void checkInStep(const QTextDocument& document, const gui::TextChunks& chunks,
                 const AttributedString& model) {
    const QString shown = document.toRawText();
    // The document's extra characters are exactly the breaks the chunks added.
    check(static_cast<std::size_t>(shown.size()) == model.length() + chunks.breakCount());
    for (std::size_t at = 0; at < model.length(); ++at) {
        const int position = chunks.documentPosition(at);
        // Checks that a model position mapped to the document and back returns to itself.
        check(chunks.modelPosition(position) == at);
        const char16_t held = shown[position].unicode();
        const char16_t character = model.characterAt(at);
        // A model paragraph separator may be shown either as a line separator or as a paragraph
        // separator.
        check(held == character ||
              (gui::ChunkPlan::isParagraphSeparator(character) &&
               (held == QChar::LineSeparator || held == QChar::ParagraphSeparator)));
    }
    std::size_t continuing = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // block.length() counts the block's own separator, hence the -1.
        check(static_cast<std::size_t>(block.length() - 1) <= gui::ChunkPlan::maxLength);
        continuing += gui::ParagraphLines::continuesParagraph(block) ? 1 : 0;
    }
    // Each break the chunks added must start exactly one continuing block.
    check(continuing == chunks.breakCount());
}

// Every paragraph laid out where it belongs, hit and drawn.
void checkLayout(QTextDocument& document) {
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    double bottom = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout.blockBoundingRect(block);
        check(std::isfinite(rect.top()) && std::isfinite(rect.height()) && rect.height() >= 0);
        // The 0.01 tolerance lets block tops stay in order despite floating-point rounding.
        check(rect.top() + 0.01 >= bottom);
        bottom = std::max(bottom, rect.bottom());
        // Even a fuzzy hit at a block's centre must land on a valid document position.
        const int hit = layout.hitTest(rect.center(), Qt::FuzzyHit);
        check(hit >= 0 && hit < document.characterCount());
    }
    check(layout.documentSize().height() + 0.01 >= bottom);
    QImage image(120, 80, QImage::Format_ARGB32);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    // The clip starts halfway down the laid-out height, so the drawing begins within the text
    // rather than at its top.
    context.clip = QRectF(0, bottom / 2, 120, 80);
    layout.draw(&painter, context);
}

// Edits and restyles of the model, each shown as the text edit's binding shows it.
void edit(FuzzedDataProvider& data, QTextDocument& document, gui::TextChunks& chunks,
          AttributedString& model) {
    for (int edits = data.ConsumeIntegralInRange(0, 6); edits > 0; --edits) {
        // at ranges from 0 to the length and length from 0 to what remains, so the range always
        // stays within the model. An empty model gives {0, 0}.
        const auto at = data.ConsumeIntegralInRange<std::size_t>(0, model.length());
        const auto length = data.ConsumeIntegralInRange<std::size_t>(0, model.length() - at);
        // Groups each edit into one change of the document, and checkInStep runs only after it
        // ends.
        QTextCursor block(&document);
        block.beginEditBlock();
        if (data.ConsumeBool()) {
            // The model changes first; the chunks then read the changed model over the same range.
            model.setAttributes(*attributes(data), {at, length});
            chunks.restyle(document, model, {at, length});
        } else {
            String inserted = characters(data, data.ConsumeIntegralInRange(0, 20));
            const String once = inserted;
            // The run is repeated up to 300 more times, so an insertion holds up to 20 × 301 =
            // 6020 units. An empty insertion makes the edit a pure deletion.
            for (std::size_t times = data.ConsumeIntegralInRange(0, 300); times > 0; --times)
                inserted += once;
            model.replaceCharacters({at, length}, inserted);
            // Receives the replaced range of the old text together with the new length.
            chunks.replace(document, model, {at, length}, inserted.size());
        }
        block.endEditBlock();
        checkInStep(document, chunks, model);
    }
}

} // namespace

// Qt's font database keeps what fontconfig gave it for the life of the program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The offscreen platform needs no display. The application is static so it outlives every
    // input.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

// Whatever the text and its paragraph styles, the document holds it as the model does,
// through edits, and the layout places, hits and draws every paragraph of it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // The range includes zero and -1 as well as positive widths.
    const double width = data.ConsumeIntegralInRange(-1, 600);
    AttributedString model = text(data);
    QTextDocument document;
    // The document is the layout's parent, so the document deletes it.
    document.setDocumentLayout(new gui::ParagraphLayout(&document));
    document.setPageSize(QSizeF(width, -1));
    gui::TextChunks chunks;
    QTextCursor cursor(&document);
    // The fill and the block formats over the whole model reach the document as one change.
    cursor.beginEditBlock();
    chunks.fill(cursor, model);
    chunks.formatBlocks(document, model, {0, model.length()});
    cursor.endEditBlock();
    // Content is checked before the layout, then edits are applied, and the layout is checked
    // again over the edited text.
    checkInStep(document, chunks, model);
    checkLayout(document);
    edit(data, document, chunks, model);
    checkLayout(document);
    return 0;
}
