#include "gui/InlineComposition.h"

#include "gui/LayoutFormats.h"
#include "gui/ParagraphLayout.h"

#include <QInputMethodEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace gui {
namespace {

struct Caret {
    int offset;
    bool shown;
};

// As Qt's own text edit takes them: the caret at the end unless the event puts it elsewhere.
Caret caretOf(const QInputMethodEvent& event) {
    const int length = static_cast<int>(event.preeditString().size());
    for (const auto& attribute : event.attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            return {std::clamp(attribute.start, 0, length), attribute.length != 0};
    return {length, true};
}

// The whole text in `format`, the event's formats merged over it where they stand.
LayoutFormats::Ranges formatsOf(const QInputMethodEvent& event, const QTextCharFormat& format) {
    const int length = static_cast<int>(event.preeditString().size());
    LayoutFormats::Ranges over;
    for (const auto& attribute : event.attributes()) {
        if (attribute.type != QInputMethodEvent::TextFormat)
            continue;
        const int start = std::clamp(attribute.start, 0, length);
        const int end = std::clamp(attribute.start + attribute.length, start, length);
        QTextCharFormat merged = format;
        merged.merge(qvariant_cast<QTextFormat>(attribute.value).toCharFormat());
        if (end > start)
            over.append({start, end - start, merged});
    }
    std::stable_sort(over.begin(), over.end(),
                     [](const auto& one, const auto& other) { return one.start < other.start; });
    LayoutFormats::Ranges all;
    int at = 0;
    for (const auto& range : over) {
        if (range.start > at)
            all.append({at, range.start - at, format});
        all.append(range);
        at = std::max(at, range.start + range.length);
    }
    if (at < length)
        all.append({at, length - at, format});
    return all;
}

} // namespace

void InlineComposition::show(int position, const QInputMethodEvent& event,
                             const QTextCharFormat& format) {
    if (event.preeditString().isEmpty() || position != position_)
        clear();
    if (event.preeditString().isEmpty())
        return;
    const QTextBlock block = edit_.document()->findBlock(position);
    if (!block.isValid())
        return;
    const Caret caret = caretOf(event);
    position_ = position;
    text_ = event.preeditString();
    caret_ = caret.offset;
    LayoutFormats::setPreedit(*block.layout(), position - block.position(), text_,
                              formatsOf(event, format));
    layOut(block);
    layout_.setPreeditCursor(caret.shown ? caret.offset : -1);
}

void InlineComposition::clear() {
    if (!isShown())
        return;
    text_.clear();
    caret_ = 0;
    layout_.setPreeditCursor(0);
    const QTextBlock block = edit_.document()->findBlock(position_);
    if (!block.isValid())
        return;
    LayoutFormats::setPreedit(*block.layout(), -1, QString(), {});
    layOut(block);
}

// Only the block's layout changed: the document's layout lays it out anew, and no observer
// of the document's contents hears of it.
void InlineComposition::layOut(const QTextBlock& block) {
    QTextDocument* document = edit_.document();
    const QSignalBlocker layoutOnly(document);
    document->markContentsDirty(block.position(), block.length() - 1);
}

// Moved from where the edit puts the caret, the composition's start, by as much as the
// caret stands further in the block's layout.
QRectF InlineComposition::caretRect() const {
    QRectF rect = edit_.cursorRect();
    if (!isShown() || caret_ == 0)
        return rect;
    const QTextBlock block = edit_.document()->findBlock(position_);
    const QTextLayout* layout = block.layout();
    const int start = position_ - block.position();
    const QTextLine startLine = layout->lineForTextPosition(start);
    const QTextLine caretLine = layout->lineForTextPosition(start + caret_);
    if (!startLine.isValid() || !caretLine.isValid())
        return rect;
    rect.translate(caretLine.cursorToX(start + caret_) - startLine.cursorToX(start),
                   caretLine.y() - startLine.y());
    rect.setHeight(caretLine.height());
    return rect;
}

} // namespace gui
