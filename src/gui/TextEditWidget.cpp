/*
 * Routes everything the user does in the text view to the model rather than to the document. Key
 * presses that only move or select go to Qt; Edit-menu shortcuts become the model's named
 * commands; Backspace, Delete, Return and printable text go to the model's user entry points, and
 * any other key is ignored. Clicks end the input method's work before Qt acts, and a third click
 * close in time and place selects the model's paragraph. Paste, copy and the context menu also go
 * through the model. The constructor puts a ParagraphLayout in place before the input method and
 * spell highlighter use it.
 */
#include "gui/TextEditWidget.h"

#include "gui/MenuBinding.h"
#include "gui/ParagraphLayout.h"
#include "gui/QtString.h"
#include "gui/SpellCheckHighlighter.h"
#include "gui/SpellingMenu.h"
#include "platform/text/SpellChecker.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContextMenu.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>

namespace gui {
namespace {

const QString rtfType = QStringLiteral("text/rtf");

// The keys that only move the cursor or the selection, which Qt handles.
bool movesOrSelects(QKeyEvent* event) {
    // Each standard key is tried with matches(), so every binding the platform gives it counts; a
    // key that matches none falls through to edit().
    static constexpr std::array keys = {
        QKeySequence::MoveToNextChar,        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextLine,        QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToNextPage,        QKeySequence::MoveToPreviousPage,
        QKeySequence::MoveToStartOfLine,     QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,    QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextLine,        QKeySequence::SelectPreviousLine,
        QKeySequence::SelectNextPage,        QKeySequence::SelectPreviousPage,
        QKeySequence::SelectStartOfLine,     QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,    QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument};
    for (const auto key : keys)
        if (event->matches(key))
            return true;
    return false;
}

// The Edit menu's keys, which the text performs as its commands.
const char16_t* editCommandOf(QKeyEvent* event) {
    // The strings are the model's command names passed to perform(); the first key that matches
    // wins.
    static constexpr std::array<std::pair<QKeySequence::StandardKey, const char16_t*>, 6> commands =
        {{{QKeySequence::Undo, u"undo:"},
          {QKeySequence::Redo, u"redo:"},
          {QKeySequence::Cut, u"cut:"},
          {QKeySequence::Copy, u"copy:"},
          {QKeySequence::Paste, u"paste:"},
          {QKeySequence::SelectAll, u"selectAll:"}}};
    for (const auto& [key, action] : commands)
        if (event->matches(key))
            return action;
    return nullptr;
}

platform::Data bytesOf(const QByteArray& bytes) {
    return platform::Data(bytes.begin(), bytes.end());
}

// Qt's own layout moves every paragraph after an edit, which a keystroke near the top of
// a long text cannot afford. The cursor's width was a setting of the layout it replaces.
// The view follows what it shows while the layout measures what is above it.
ParagraphLayout* useParagraphLayout(QTextEdit& edit) {
    const int cursorWidth = edit.cursorWidth();
    auto* layout = new ParagraphLayout(edit.document());
    layout->setPaintDevice(edit.viewport());
    // Fractions of a pixel are summed in carry and only whole steps scroll, keeping the rest:
    // three calls of 0.4 give carry 0.4 (step 0), 0.8 (step 1, carry -0.2), then 0.2 (step 0).
    layout->setScrollFollower([&edit, carry = 0.0](double distance) mutable {
        QScrollBar* bar = edit.verticalScrollBar();
        carry += distance;
        const int step = static_cast<int>(std::lround(carry));
        carry -= step;
        bar->setValue(bar->value() + step);
    });
    edit.document()->setDocumentLayout(layout);
    edit.setCursorWidth(cursorWidth);
    return layout;
}

} // namespace

// layout_ is built before inputMethod_, which takes it, because the header declares it first;
// chunks_ is declared earlier still, so the reference passed to both is to a constructed object.
TextEditWidget::TextEditWidget(std::shared_ptr<platform::Text> text, QWidget* parent)
    : QTextEdit(parent), text_(std::move(text)), layout_(useParagraphLayout(*this)),
      inputMethod_(text_, *this, chunks_, *layout_) {
    // The document's own undo stack would record the binding's edits; undo is the model's command
    // instead.
    setUndoRedoEnabled(false);
    setAcceptRichText(true);
    // A drag inside the text would move characters behind the model's back.
    setAcceptDrops(false);
    // Only a text view gets spell checking; otherwise spelling_ stays null, which contextMenuEvent
    // checks.
    if (const auto view = std::dynamic_pointer_cast<platform::TextView>(text_))
        spelling_ = new SpellCheckHighlighter(view, platform::SpellChecker::sharedSpellChecker(),
                                              this, chunks_);
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { inputMethod_.caretMoved(); });
}

void TextEditWidget::setHeader(QWidget* header) {
    header_ = header;
    // The top margin reserves the header's preferred height; a null header gives the margin back
    // and placeHeader returns early.
    setViewportMargins(0, header ? header->sizeHint().height() : 0, 0, 0);
    placeHeader();
}

// Told of the viewport's size, which changes with the scroll bars too.
void TextEditWidget::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    placeHeader();
}

void TextEditWidget::placeHeader() {
    if (!header_)
        return;
    // The header fills the margin strip just above the viewport, with its x and width, and takes
    // the reserved height rather than its own hint.
    const QRect text = viewport()->geometry();
    const int height = viewportMargins().top();
    header_->setGeometry(text.x(), text.y() - height, text.width(), height);
}

void TextEditWidget::keyPressEvent(QKeyEvent* event) {
    // Qt moves the cursor here; the binding then hands the new selection to the model.
    if (movesOrSelects(event)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (!edit(event))
        // Unknown to the text: the window's shortcuts may take it.
        event->ignore();
}

void TextEditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    inputMethod_.finish();
    QTextEdit::mouseDoubleClickEvent(event);
    // The time and place of the double click let the next press be recognised as a third click.
    doubleClicked_.start();
    doubleClickedAt_ = event->position().toPoint();
}

// Qt's own triple click selects the block.
void TextEditWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Example: if the drag distance is 10, a press 4 pixels right and 3 down (Manhattan length 7)
    // within the double-click interval counts as a third click.
    const bool tripleClick =
        doubleClicked_.isValid() && event->button() == Qt::LeftButton &&
        !doubleClicked_.hasExpired(QApplication::doubleClickInterval()) &&
        (point - doubleClickedAt_).manhattanLength() < QApplication::startDragDistance();
    // Cleared on every press, so a fourth click needs a new double click before it selects again.
    doubleClicked_.invalidate();
    inputMethod_.finish();
    QTextEdit::mousePressEvent(event);
    if (tripleClick)
        selectParagraphAt(point);
}

// With its separator, as Qt selects a block.
void TextEditWidget::selectParagraphAt(QPoint point) {
    const auto& text = text_->textStorage()->attributedString();
    // The click is mapped back to a model position and the paragraph is found in the model's text,
    // since a document block may hold several paragraphs or only part of one.
    const std::size_t at = chunks_.modelPosition(cursorForPosition(point).position());
    std::size_t start = std::min(at, text.length());
    while (start > 0 && !ChunkPlan::isParagraphSeparator(text.characterAt(start - 1)))
        --start;
    // Example: in "ab\ncd", a click at model position 4 gives start 3 and end 5, the length, so
    // min(6, 5) selects {3, 2} without a separator; in "ab\ncd\n" the same click selects {3, 3}.
    std::size_t end = start;
    while (end < text.length() && !ChunkPlan::isParagraphSeparator(text.characterAt(end)))
        ++end;
    const auto keepAlive = text_;
    text_->userSelect({start, std::min(end + 1, text.length()) - start});
}

bool TextEditWidget::edit(QKeyEvent* event) {
    // This copy keeps the text alive through the model calls below, whatever they do to text_.
    const auto keepAlive = text_;
    if (const char16_t* command = editCommandOf(event)) {
        text_->perform(command, nullptr);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        text_->userDeleteBackward();
        return true;
    case Qt::Key_Delete:
        text_->userDeleteForward();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        text_->userTypeText(u"\n");
        return true;
    default:
        break;
    }
    const auto commands = Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier;
    const QString typed = event->text();
    // Empty text, any Control, Meta or Alt combination, and text starting with a non-printable
    // character other than tab are not typing; Shift alone still types. Returning false lets
    // keyPressEvent ignore the key.
    if (typed.isEmpty() || (event->modifiers() & commands) ||
        (!typed.front().isPrint() && typed.front() != u'\t'))
        return false;
    text_->userTypeText(fromQString(typed));
    return true;
}

void TextEditWidget::inputMethodEvent(QInputMethodEvent* event) {
    // QTextEdit's own handling is not called, as it would write the composition into the document
    // itself.
    inputMethod_.event(*event);
}

QVariant TextEditWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    // An empty argument sends both overloads through the same path.
    return inputMethodQuery(query, QVariant());
}

QVariant TextEditWidget::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    // The input method answers first; a query it does not handle gets QTextEdit's answer.
    if (auto answer = inputMethod_.query(query, argument))
        return *std::move(answer);
    return QTextEdit::inputMethodQuery(query, std::move(argument));
}

void TextEditWidget::focusOutEvent(QFocusEvent* event) {
    // A composition is cancelled when focus leaves, when the widget hides, and when it becomes
    // read-only; becoming editable again leaves the input method as it is.
    inputMethod_.cancel();
    QTextEdit::focusOutEvent(event);
}

void TextEditWidget::hideEvent(QHideEvent* event) {
    inputMethod_.cancel();
    QTextEdit::hideEvent(event);
}

void TextEditWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        inputMethod_.cancel();
    QTextEdit::changeEvent(event);
}

bool TextEditWidget::canInsertFromMimeData(const QMimeData* source) const {
    // Plain text or RTF is enough for Qt to offer a paste or drop.
    return source->hasText() || source->hasFormat(rtfType);
}

void TextEditWidget::insertFromMimeData(const QMimeData* source) {
    const auto keepAlive = text_;
    // RTF is used only by a rich text; other texts, or sources without RTF, paste the plain text,
    // and a source with neither does nothing.
    if (source->hasFormat(rtfType) && text_->isRichText())
        text_->userPasteRTF(bytesOf(source->data(rtfType)));
    else if (source->hasText())
        text_->userPaste(fromQString(source->text()));
}

// The model's RTF of the selection travels beside the plain text.
QMimeData* TextEditWidget::createMimeDataFromSelection() const {
    auto* mime = new QMimeData;
    const platform::Range selection = text_->selectedRange();
    // The plain text is always set, even for an empty selection; RTF is added only for a non-empty
    // selection of a rich text.
    mime->setText(toQString(text_->textStorage()->attributedString().substring(selection)));
    if (text_->isRichText() && selection.length > 0) {
        const platform::Data rtf = text_->RTFFromRange(selection);
        mime->setData(rtfType, QByteArray(reinterpret_cast<const char*>(rtf.data()),
                                          static_cast<qsizetype>(rtf.size())));
    }
    return mime;
}

// From the keyboard, the menu is about the insertion point.
void TextEditWidget::contextMenuEvent(QContextMenuEvent* event) {
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // From the keyboard the current cursor is used, otherwise the position under the pointer; the
    // spelling items get that document position.
    const QTextCursor at = fromKeyboard ? textCursor() : cursorForPosition(event->pos());
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (spelling_)
        SpellingMenu::addItems(*menu, *spelling_, text_, at.position());
    addEditCommands(*menu);
    // A keyboard menu opens at the bottom left of the insertion point's rectangle, mapped from the
    // viewport to the screen.
    menu->popup(fromKeyboard ? viewport()->mapToGlobal(cursorRect(at).bottomLeft())
                             : event->globalPos());
}

// The model's Edit commands for this text, validated by it as the menu opens.
void TextEditWidget::addEditCommands(QMenu& menu) {
    QMenu* commands =
        MenuBinding::menuFor(platform::TextContextMenu::menuFor(text_), QString(), &menu);
    // Only a binding that is a direct child of the built menu is validated; if there is none, the
    // actions are added as they are.
    if (auto* binding = commands->findChild<MenuBinding*>(QString(), Qt::FindDirectChildrenOnly))
        binding->validate();
    menu.addActions(commands->actions());
}

} // namespace gui
