#pragma once

#include "gui/InlineComposition.h"

#include <QVariant>
#include <Qt>
#include <cstddef>
#include <memory>
#include <optional>

class QInputMethodEvent;
class QTextEdit;

namespace platform {
class Text;
}

namespace gui {

class ParagraphLayout;
class TextChunks;

// The input method's side of a text view's widget. What it composes is shown inline at the
// caret until it commits; a commit, with the characters it asks to replace around the
// caret, goes to the model as the user's typing. Its queries are answered from the model's
// text around the caret (SurroundingText), the caret's place from the widget's layout.
//
// A composition never outlives its place: a click ends it (the input method may commit it
// first), and losing the focus, being hidden or made read-only, an edit of the model and a
// move of the caret drop it and tell the input method to forget it. A text that is hidden
// or not editable takes nothing from the input method.
class TextInputMethod {
public:
    TextInputMethod(std::shared_ptr<platform::Text> text, QTextEdit& edit, const TextChunks& chunks,
                    ParagraphLayout& layout);

    void event(QInputMethodEvent& event);
    // None for a query the text edit answers as it is.
    [[nodiscard]] std::optional<QVariant> query(Qt::InputMethodQuery query,
                                                const QVariant& argument) const;

    [[nodiscard]] bool isComposing() const { return composition_.isShown(); }
    // Before a click.
    void finish();
    void cancel();
    // A composition is dropped unless the caret stands where it does.
    void caretMoved();

private:
    [[nodiscard]] bool takesInput() const;
    void commit(const QInputMethodEvent& event);
    [[nodiscard]] std::size_t modelPosition(int documentPosition) const;
    [[nodiscard]] std::size_t caret() const;
    [[nodiscard]] std::size_t anchor() const;
    [[nodiscard]] QRectF rectangleInWidget(QRectF viewportRect) const;

    std::shared_ptr<platform::Text> text_;
    QTextEdit& edit_;
    const TextChunks& chunks_;
    InlineComposition composition_;
};

} // namespace gui
