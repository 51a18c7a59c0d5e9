#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QTextLayout>

class QInputMethodEvent;
class QTextBlock;
class QTextCharFormat;
class QTextEdit;

namespace gui {

class ParagraphLayout;

// An input method's text in progress (its pre-edit text), shown in a text edit where the
// caret is: in the layout of the caret's block, never in the document, so that neither the
// model nor the binding nor the spell check takes it for text. It is drawn in the format of
// what would be typed, with the input method's formats (its underlines) over it, and the
// caret stands in it where the input method puts it.
class InlineComposition {
public:
    InlineComposition(QTextEdit& edit, ParagraphLayout& layout) : edit_(edit), layout_(layout) {}

    [[nodiscard]] bool isShown() const { return !text_.isEmpty(); }
    // Of the document, where the composition stands.
    [[nodiscard]] int position() const { return position_; }

    // The event's pre-edit text at the document's position; an empty one shows nothing.
    void show(int position, const QInputMethodEvent& event, const QTextCharFormat& format);
    void clear();

    // In the viewport: the caret's, inside the composition while one is shown.
    [[nodiscard]] QRectF caretRect() const;

private:
    void layOut(const QTextBlock& block);

    QTextEdit& edit_;
    ParagraphLayout& layout_;
    int position_ = 0;
    QString text_;
    int caret_ = 0;
};

} // namespace gui
