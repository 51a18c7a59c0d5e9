#pragma once

#include <QLineEdit>

namespace gui {

// The line edit of a secure text field. Its text is hidden, and no input method takes part
// in it: none composes it, learns it or predicts it (Qt's own keeps them on for a hidden
// text, with hints that they may ignore).
class PasswordLineEdit : public QLineEdit {
public:
    explicit PasswordLineEdit(QWidget* parent);

    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
};

} // namespace gui
