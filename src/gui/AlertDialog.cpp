/*
 * Draws a platform Alert as a Qt dialog: the style's standard icon on the left, a bold message
 * above an optional informative text at a fixed width, and a row of buttons below. Button titles
 * get their mnemonics from Mnemonics::assign. A click passes its index to the alert through
 * userPressButton and does not close the dialog by itself.
 */
#include "gui/AlertDialog.h"

#include "gui/Mnemonics.h"
#include "gui/QtString.h"
#include "platform/ui/Alert.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace gui {
namespace {

// Icon edge and label width in pixels. The fixed width makes long texts wrap instead of widening
// the dialog.
constexpr int iconSize = 64;
constexpr int textWidth = 320;

QStyle::StandardPixmap iconFor(platform::AlertStyle style) {
    switch (style) {
    case platform::AlertStyle::Informational:
        return QStyle::SP_MessageBoxInformation;
    case platform::AlertStyle::Critical:
        return QStyle::SP_MessageBoxCritical;
    case platform::AlertStyle::Warning:
        break;
    }
    // Warning, and any value outside the three named cases, gets the warning icon.
    return QStyle::SP_MessageBoxWarning;
}

QLabel* wrappedLabel(const platform::String& text, QWidget* parent) {
    auto* label = new QLabel(toQString(text), parent);
    // Plain text format, so a character such as < in a message is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(textWidth);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

AlertDialog::AlertDialog(std::shared_ptr<platform::Alert> alert, QWidget* parent)
    : ModelDialog(parent), alert_(std::move(alert)) {
    setWindowTitle(QGuiApplication::applicationDisplayName());
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(iconFor(alert_->alertStyle())).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(makeText(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(makeButtons());
    // With a fixed-size constraint the dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* AlertDialog::cancelButton() const {
    const auto index = alert_->cancelButtonIndex();
    // No cancel index, or an index past the buttons that were made, gives no button.
    return index && *index < buttons_.size() ? buttons_[*index] : nullptr;
}

void AlertDialog::keyPressEvent(QKeyEvent* event) {
    // Escape without modifiers is consumed even when there is no cancel button, so it never
    // reaches the base class; with modifiers it is handled as usual.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (QPushButton* cancel = cancelButton())
            cancel->click();
        return;
    }
    ModelDialog::keyPressEvent(event);
}

QWidget* AlertDialog::makeText() {
    auto* text = new QWidget(this);
    auto* layout = new QVBoxLayout(text);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* message = wrappedLabel(alert_->messageText(), text);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    layout->addWidget(message);
    if (!alert_->informativeText().empty())
        layout->addWidget(wrappedLabel(alert_->informativeText(), text));
    layout->addStretch();
    return text;
}

QWidget* AlertDialog::makeButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    QStringList titles;
    for (const auto& title : alert_->buttonTitles())
        titles << toQString(title);
    const QStringList shown = Mnemonics::assign(titles);
    for (std::size_t index = 0; index < alert_->buttonTitles().size(); ++index) {
        auto* button = new QPushButton(shown[static_cast<qsizetype>(index)], row);
        // Only the default button is auto-default, so Return goes to it even while another button
        // has focus.
        const bool isDefault = index == alert_->defaultButtonIndex();
        button->setDefault(isDefault);
        button->setAutoDefault(isDefault);
        buttons_.push_back(button);
        // The first at the right: each later one goes to the left of those before.
        layout->insertWidget(1, button);
        connect(button, &QPushButton::clicked, this, [this, index] {
            // The local copy keeps the alert alive through userPressButton even if answering it
            // destroys this dialog and its alert_.
            const auto keepAlive = alert_;
            (void)alert_->userPressButton(index);
        });
    }
    return row;
}

} // namespace gui
