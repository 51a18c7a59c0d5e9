/*
 * Hides the typed text by password echo, and shuts out input methods in three ways: the widget
 * attribute is off, the ImEnabled query answers false, and any input method event is ignored.
 */
#include "gui/PasswordLineEdit.h"

#include <QInputMethodEvent>

namespace gui {

PasswordLineEdit::PasswordLineEdit(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant PasswordLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void PasswordLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->ignore();
}

} // namespace gui
