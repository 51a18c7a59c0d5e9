/*
 * Bridges Qt's input method and a model text shown in a QTextEdit. event drops any composition
 * shown before, sends a commit to the model as typing or as a replacement around the caret, then
 * shows the new preedit at the caret with the typing attributes. query answers from the model's
 * text around the caret, converting document positions to model positions through the chunks and
 * clamping them to the storage's length. finish, cancel and caretMoved end a composition and tell
 * the input method to reset.
 */
#include "gui/TextInputMethod.h"

#include "gui/QtString.h"
#include "gui/SurroundingText.h"
#include "gui/TextChunks.h"
#include "gui/TextFormats.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextStorage.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace gui {
namespace {

// As many characters as Qt's own text edit tells when the input method names no number.
constexpr int defaultCount = 1024;

// A missing argument means 1024 characters, and a negative count becomes 0.
std::size_t countOf(const QVariant& argument) {
    return static_cast<std::size_t>(
        std::max(argument.isValid() ? argument.toInt() : defaultCount, 0));
}

} // namespace

TextInputMethod::TextInputMethod(std::shared_ptr<platform::Text> text, QTextEdit& edit,
                                 const TextChunks& chunks, ParagraphLayout& layout)
    : text_(std::move(text)), edit_(edit), chunks_(chunks), composition_(edit, layout) {}

bool TextInputMethod::takesInput() const {
    return text_->isEditable() && edit_.isVisible();
}

// The composition shown before goes first: a commit moves the text it stands in.
void TextInputMethod::event(QInputMethodEvent& event) {
    // The extra shared_ptr keeps the text alive until this handler returns, even if the edit
    // causes the other owners to let it go.
    const auto keepAlive = text_;
    // A replacement start alone, with zero length and no commit string, is not a commit.
    const bool commits = !event.commitString().isEmpty() || event.replacementLength() > 0;
    // The composition is cleared before the commit changes the text, and also whenever input is
    // not taken.
    if (commits || !takesInput())
        composition_.clear();
    if (!takesInput()) {
        event.ignore();
        return;
    }
    if (commits)
        commit(event);
    // The preedit is placed at the caret as it stands after any commit.
    composition_.show(edit_.textCursor().position(), event,
                      TextFormats::charFormat(text_->typingAttributes()));
    edit_.ensureCursorVisible();
    if (edit_.hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    event.accept();
}

// The replaced characters are counted from the caret, as the input method was told it.
void TextInputMethod::commit(const QInputMethodEvent& event) {
    const platform::String committed = fromQString(event.commitString());
    // With no replacement, the commit goes to the model as plain typing at the caret.
    if (event.replacementStart() == 0 && event.replacementLength() == 0) {
        text_->userTypeText(committed);
        return;
    }
    const auto length = static_cast<long long>(text_->textStorage()->length());
    // Example: caret 10, replacementStart -3, length 5 and a storage length of 12 give `from` 7
    // and `to` 12, so the range is {7,5}. A start of -20 would clamp `from` to 0.
    const long long from =
        std::clamp(static_cast<long long>(caret()) + event.replacementStart(), 0LL, length);
    const long long to = std::clamp(from + event.replacementLength(), from, length);
    text_->userReplaceText({static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)},
                           committed);
}

std::optional<QVariant> TextInputMethod::query(Qt::InputMethodQuery query,
                                               const QVariant& argument) const {
    const auto& text = text_->textStorage()->attributedString();
    // The surrounding text is built only by the queries that need it.
    const auto around = [&] { return SurroundingText(text, caret()); };
    switch (query) {
    case Qt::ImEnabled:
        return text_->isEditable();
    case Qt::ImCursorRectangle:
        return rectangleInWidget(composition_.caretRect());
    case Qt::ImAnchorRectangle: {
        QTextCursor anchor(edit_.document());
        anchor.setPosition(edit_.textCursor().anchor());
        return rectangleInWidget(edit_.cursorRect(anchor));
    }
    case Qt::ImSurroundingText:
        return around().string(text);
    case Qt::ImCursorPosition:
        return around().offsetOf(caret());
    case Qt::ImAnchorPosition:
        return around().offsetOf(anchor());
    case Qt::ImCurrentSelection: {
        const SurroundingText surrounding = around();
        // The selection is taken the same way whichever end the caret is at.
        const int from = surrounding.offsetOf(std::min(caret(), anchor()));
        const int to = surrounding.offsetOf(std::max(caret(), anchor()));
        return surrounding.string(text).mid(from, to - from);
    }
    case Qt::ImAbsolutePosition:
        // The absolute position is the model's position, not the document's.
        return static_cast<int>(caret());
    case Qt::ImTextBeforeCursor:
        return SurroundingText::before(text, caret(), countOf(argument));
    case Qt::ImTextAfterCursor:
        return SurroundingText::after(text, caret(), countOf(argument));
    default:
        return std::nullopt;
    }
}

void TextInputMethod::finish() {
    if (!isComposing())
        return;
    // The input method is asked to commit what it holds; cancel then checks again and drops
    // whatever composition is still shown.
    QGuiApplication::inputMethod()->commit();
    cancel();
}

void TextInputMethod::cancel() {
    if (!isComposing())
        return;
    composition_.clear();
    QGuiApplication::inputMethod()->reset();
}

// The input method's window follows the caret.
void TextInputMethod::caretMoved() {
    // A caret that left the composition's position ends it, and the input method is reset.
    if (isComposing() && edit_.textCursor().position() != composition_.position())
        cancel();
    if (edit_.hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

std::size_t TextInputMethod::modelPosition(int documentPosition) const {
    // Positions past the model's end are clamped to its length.
    return std::min(chunks_.modelPosition(documentPosition), text_->textStorage()->length());
}

std::size_t TextInputMethod::caret() const {
    return modelPosition(edit_.textCursor().position());
}

std::size_t TextInputMethod::anchor() const {
    return modelPosition(edit_.textCursor().anchor());
}

// Positions in the text edit are the viewport's, which a ruler and the frame move.
QRectF TextInputMethod::rectangleInWidget(QRectF viewportRect) const {
    // Rectangles are shifted by the viewport's offset inside the edit.
    return viewportRect.translated(edit_.viewport()->pos());
}

} // namespace gui
