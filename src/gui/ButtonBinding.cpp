/*
 * Binds a platform Button to a Qt button widget. makeWidget picks a checkbox, a radio button or a
 * push button by the button's type, and the binding keeps the widget's title, state and enabled
 * flag in step with the model. A click is passed to the model as userPress, and the widget then
 * shows the model's state, so the model decides where a checkable button ends up.
 * pressKeyEquivalent and showMnemonics act on every binding under a root widget.
 */
#include "gui/ButtonBinding.h"

#include "gui/Mnemonics.h"
#include "gui/QtString.h"
#include "platform/ui/Button.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace gui {

ButtonBinding::ButtonBinding(std::shared_ptr<platform::Button> button, QAbstractButton* widget)
    : ViewBinding(button, widget), button_(std::move(button)), buttonWidget_(widget) {
    setFocusWidget(widget);
    showTitle();
    showState();
    observeEnabled(*button_);
    observe(button_->titleProperty(), [this] { showTitle(); });
    observe(button_->stateProperty(), [this] { showState(); });
    connect(widget, &QAbstractButton::clicked, this, [this] {
        // The local reference keeps the model button alive through userPress.
        const auto keepAlive = button_;
        button_->userPress();
        // Qt has already toggled the widget; this puts the model's answer back over Qt's toggle.
        showState();
    });
}

QAbstractButton* ButtonBinding::makeWidget(const platform::Button& button, QWidget* parent) {
    switch (button.buttonType()) {
    case platform::ButtonType::Switch:
        return new QCheckBox(parent);
    case platform::ButtonType::Radio: {
        // The model turns the other radio buttons off, not Qt.
        auto* radio = new QRadioButton(parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    case platform::ButtonType::MomentaryPushIn:
        break;
    }
    auto* push = new QPushButton(parent);
    push->setAutoDefault(false);
    // The push button whose key equivalent is Return becomes the default, and no push button is
    // auto-default.
    push->setDefault(button.keyEquivalent() == u"\r");
    return push;
}

bool ButtonBinding::pressKeyEquivalent(QWidget* root, const platform::String& key) {
    for (ViewBinding* view : root->findChildren<ViewBinding*>()) {
        auto* binding = dynamic_cast<ButtonBinding*>(view);
        // The first enabled match is clicked, as a mouse click would be; if no enabled button
        // matches, the key is reported as unhandled.
        if (binding && binding->button_->keyEquivalent() == key &&
            binding->buttonWidget_->isEnabled()) {
            binding->buttonWidget_->click();
            return true;
        }
    }
    return false;
}

void ButtonBinding::showMnemonics(QWidget* root) {
    std::vector<ButtonBinding*> pushButtons;
    QStringList titles;
    for (ViewBinding* view : root->findChildren<ViewBinding*>()) {
        auto* binding = dynamic_cast<ButtonBinding*>(view);
        // Only push buttons share mnemonics. Each one remembers the root, so a later change of
        // title assigns the mnemonics for all of them again.
        if (binding && qobject_cast<QPushButton*>(binding->buttonWidget_)) {
            binding->mnemonicRoot_ = root;
            pushButtons.push_back(binding);
            titles << toQString(binding->button_->title());
        }
    }
    const QStringList shown = Mnemonics::assign(titles);
    for (std::size_t index = 0; index < pushButtons.size(); ++index)
        pushButtons[index]->buttonWidget_->setText(shown[static_cast<qsizetype>(index)]);
}

// A title of its own shows no mnemonic: its '&' is a character.
void ButtonBinding::showTitle() {
    if (mnemonicRoot_) {
        showMnemonics(mnemonicRoot_);
        return;
    }
    buttonWidget_->setText(toQString(button_->title()).replace(u'&', QStringLiteral("&&")));
}

void ButtonBinding::showState() {
    if (!buttonWidget_->isCheckable())
        return;
    // Signals are blocked so that setting the state raises no toggled signal.
    const QSignalBlocker quiet(buttonWidget_);
    if (auto* box = qobject_cast<QCheckBox*>(buttonWidget_)) {
        // The checkbox is tristate only while the state is mixed, so a user click never leaves it
        // partly checked.
        box->setTristate(button_->state() == platform::ControlStateMixed);
        box->setCheckState(button_->state() == platform::ControlStateMixed ? Qt::PartiallyChecked
                           : button_->state() == platform::ControlStateOn  ? Qt::Checked
                                                                           : Qt::Unchecked);
        return;
    }
    // Radio buttons and other checkable widgets are checked only for the On state.
    buttonWidget_->setChecked(button_->state() == platform::ControlStateOn);
}

} // namespace gui
