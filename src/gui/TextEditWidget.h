#pragma once

#include "gui/TextChunks.h"
#include "gui/TextInputMethod.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QTextEdit>
#include <memory>

class QMenu;

namespace platform {
class Text;
}

namespace gui {

class ParagraphLayout;
class SpellCheckHighlighter;

// The widget of a text view. It never edits its document itself: typing, deleting and
// the Edit commands (undo, cut, copy, paste...) go to the text's user entry points and
// actions, also from its context menu, and the document changes only as the model's
// storage tells (see TextEditBinding). Moving the cursor and selecting are Qt's, and the
// binding hands the selection to the model. A text view's misspelled words are underlined
// while its spell checking is on, and the context menu offers guesses before the Edit
// commands. A triple click selects the model's paragraph, which shares its block in the
// document with others. Input methods compose inline and commit through the model
// (TextInputMethod).
class TextEditWidget : public QTextEdit {
    Q_OBJECT

public:
    TextEditWidget(std::shared_ptr<platform::Text> text, QWidget* parent);

    // A bar of its own children, above the text and as wide as it, such as a ruler; none
    // gives the text the whole widget again.
    void setHeader(QWidget* header);

    // How the model's text is cut into the blocks of the widget's document.
    [[nodiscard]] TextChunks& chunks() { return chunks_; }
    [[nodiscard]] const TextChunks& chunks() const { return chunks_; }
    [[nodiscard]] TextInputMethod& inputMethod() { return inputMethod_; }

    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Shadows QTextEdit's, which the input method calls by name for a query with an argument.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;

private:
    [[nodiscard]] bool edit(QKeyEvent* event);
    void placeHeader();
    void selectParagraphAt(QPoint point);
    void addEditCommands(QMenu& menu);

    std::shared_ptr<platform::Text> text_;
    TextChunks chunks_;
    ParagraphLayout* layout_;
    TextInputMethod inputMethod_;
    QPointer<QWidget> header_;
    SpellCheckHighlighter* spelling_ = nullptr;
    QElapsedTimer doubleClicked_;
    QPoint doubleClickedAt_;
};

} // namespace gui
