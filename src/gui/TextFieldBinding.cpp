/*
 * Shows a text field of the model in a stacked widget that holds a line edit (a password edit for
 * a secure field) and a label with the same text: the edit while the field is editable, the label
 * otherwise. The user's typing goes to the model and the model's value is shown back. Return goes
 * to the model too, and a formatter gives the edit a number validator.
 */
#include "gui/TextFieldBinding.h"

#include "gui/NumberFieldValidator.h"
#include "gui/PasswordLineEdit.h"
#include "gui/QtString.h"
#include "platform/ui/SecureTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace gui {
namespace {

QLineEdit* lineEditFor(const platform::TextField& field, QWidget* parent) {
    if (dynamic_cast<const platform::SecureTextField*>(&field))
        return new PasswordLineEdit(parent);
    return new QLineEdit(parent);
}

} // namespace

TextFieldBinding::TextFieldBinding(std::shared_ptr<platform::TextField> field,
                                   QStackedWidget* widget)
    : ViewBinding(field, widget), field_(std::move(field)), stack_(widget),
      lineEdit_(lineEditFor(*field_, widget)), label_(new QLabel(widget)) {
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(field_->wraps());
    stack_->addWidget(lineEdit_);
    stack_->addWidget(label_);
    setFocusWidget(lineEdit_);
    showText();
    showEditable();
    useFormatter();
    observeEnabled(*field_);
    observe(field_->stringValueProperty(), [this] { showText(); });
    observe(field_->editableProperty(), [this] { showEditable(); });
    observe(field_->formatterProperty(), [this] { useFormatter(); });
    // textEdited is the user's typing only; setText does not send it.
    connect(lineEdit_, &QLineEdit::textEdited, this, [this] { typed(); });
    connect(lineEdit_, &QLineEdit::returnPressed, this, [this] { field_->userPressEnter(); });
}

void TextFieldBinding::showText() {
    const QString text = toQString(field_->stringValue());
    // setText resets the edit's cursor and undo, so it is skipped when the model only echoes what
    // was typed.
    if (lineEdit_->text() != text)
        lineEdit_->setText(text);
    label_->setText(text);
}

void TextFieldBinding::showEditable() {
    stack_->setCurrentWidget(field_->isEditable() ? static_cast<QWidget*>(lineEdit_) : label_);
    stack_->setFocusProxy(field_->isEditable() ? lineEdit_ : nullptr);
}

void TextFieldBinding::useFormatter() {
    const QValidator* old = lineEdit_->validator();
    const auto formatter = field_->formatter();
    // The new validator is set, with the edit as its parent, before the old one is deleted, so the
    // edit never holds a deleted validator; a null old one is simply not deleted.
    lineEdit_->setValidator(formatter ? new NumberFieldValidator(formatter, lineEdit_) : nullptr);
    delete old;
}

void TextFieldBinding::typed() {
    const auto keepAlive = field_;
    field_->userType(fromQString(lineEdit_->text()));
    // The model may change or refuse what was typed; showing its value again puts the edit back in
    // step and updates the label.
    showText();
}

} // namespace gui
