#include "gui/TextEditBinding.h"

#include "gui/TextChunks.h"
#include "gui/TextEditWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextStorage.h"

#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <malloc.h>

namespace gui {
namespace {

constexpr std::size_t largeText = 1 << 20;

// Reading and showing a large text frees buffers of its size (its data as read, decrypted,
// copied and parsed), which the C library keeps resident for reuse: they are given back
// once the event that showed the text is over.
void giveBackFreedMemoryLater() {
    QTimer::singleShot(0, [] { malloc_trim(0); });
}

} // namespace

TextEditBinding::TextEditBinding(std::shared_ptr<platform::Text> text, TextEditWidget* widget)
    : ViewBinding(text, widget), text_(std::move(text)), edit_(widget), chunks_(widget->chunks()) {
    setFocusWidget(widget);
    showWholeText();
    showEditable();
    storageEdits_ = text_->textStorage()->observeEdits(
        [this](const platform::TextChange& change) { showEdit(change); });
    observe(text_->selectedRangeProperty(), [this] { showSelection(); });
    observe(text_->editableProperty(), [this] { showEditable(); });
    connect(widget, &QTextEdit::cursorPositionChanged, this, [this] { userMovedCursor(); });
    connect(widget->document(), &QTextDocument::contentsChange, this,
            [this](int, int, int) { documentChanged(); });
}

// The document is cleared and filled in one edit, so that Qt lays the new text out once,
// as far as it is shown, rather than once for each run.
void TextEditBinding::showWholeText() {
    edit_->inputMethod().cancel();
    const QScopedValueRollback showing(showingModel_, true);
    QTextDocument* document = edit_->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    document->clear();
    // The editor's own cursor must not move with the insertion: moved back from the end, it
    // would lay the whole text out to repaint where it was. So it waits at the start, before
    // a placeholder, while the text goes in after it.
    cursor.insertText(QStringLiteral(" "));
    edit_->setTextCursor(QTextCursor(document));
    const auto& text = text_->textStorage()->attributedString();
    chunks_.fill(cursor, text);
    QTextCursor placeholder(document);
    placeholder.setPosition(1, QTextCursor::KeepAnchor);
    placeholder.removeSelectedText();
    chunks_.formatBlocks(*document, text, {0, text.length()});
    cursor.endEditBlock();
    showSelection();
    if (text.length() >= largeText)
        giveBackFreedMemoryLater();
}

// A restyle of the whole text is shown as new content: Qt takes a text anew many times
// faster than it changes the formats of every run in place.
void TextEditBinding::showEdit(const platform::TextChange& change) {
    const auto length = text_->textStorage()->length();
    if (change.range.location == 0 && change.replacementLength == length && length > 0 &&
        (change.attributesOnly || change.range.length == 0)) {
        showWholeText();
        return;
    }
    edit_->inputMethod().cancel();
    const QScopedValueRollback showing(showingModel_, true);
    QTextDocument& document = *edit_->document();
    QTextCursor edit(&document);
    const auto& text = text_->textStorage()->attributedString();
    edit.beginEditBlock();
    if (change.attributesOnly)
        chunks_.restyle(document, text, {change.range.location, change.replacementLength});
    else
        chunks_.replace(document, text, change.range, change.replacementLength);
    edit.endEditBlock();
    showSelection();
}

bool TextEditBinding::showsWholeText() const {
    const auto length = static_cast<std::size_t>(edit_->document()->characterCount() - 1);
    return length == text_->textStorage()->length() + chunks_.breakCount();
}

// The selection may move before the storage tells of the edit that moved it; it is shown
// once the document has the model's length.
void TextEditBinding::showSelection() {
    if (!showsWholeText())
        return;
    const QScopedValueRollback showing(showingModel_, true);
    const platform::Range selection = text_->selectedRange();
    const auto length = text_->textStorage()->length();
    const int start = chunks_.documentPosition(std::min(selection.location, length));
    const int end = chunks_.documentPosition(std::min(selection.end(), length));
    QTextCursor cursor = edit_->textCursor();
    // The same range stays as it is, so that a selection the user extends backwards keeps
    // its anchor; so does a position before a break of the document's own, where the same
    // place of the model also is.
    if (chunks_.modelPosition(cursor.selectionStart()) == std::min(selection.location, length) &&
        chunks_.modelPosition(cursor.selectionEnd()) == std::min(selection.end(), length))
        return;
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

void TextEditBinding::showEditable() {
    edit_->setReadOnly(!text_->isEditable());
    edit_->setTextInteractionFlags(text_->isEditable()
                                       ? Qt::TextEditorInteraction
                                       : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextEditBinding::userMovedCursor() {
    if (showingModel_)
        return;
    const QTextCursor cursor = edit_->textCursor();
    const auto start = chunks_.modelPosition(cursor.selectionStart());
    const auto end = chunks_.modelPosition(cursor.selectionEnd());
    const platform::Range selection{start, end - start};
    if (selection == text_->selectedRange())
        return;
    const auto keepAlive = text_;
    text_->userSelect(selection);
    // A selection the model refused is not kept.
    if (text_->selectedRange() != selection)
        showSelection();
}

void TextEditBinding::documentChanged() {
    if (showingModel_ || resyncPending_)
        return;
    resyncPending_ = true;
    QTimer::singleShot(0, this, [this] {
        resyncPending_ = false;
        showWholeText();
    });
}

} // namespace gui
