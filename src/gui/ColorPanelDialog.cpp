/*
 * Mirrors the model's colour panel in a Qt colour dialog. Observations of the panel's visible,
 * enabled and colour properties push the model's state into the dialog, and currentColorChanged
 * sends the user's choice back as a pick. showingModel_ is set while the model's state is being
 * shown, so signals raised by that are not taken as the user's. The constructor shows enabled and
 * colour before visibility, so the dialog appears already holding the model's state.
 */
#include "gui/ColorPanelDialog.h"

#include "platform/ui/ColorPanel.h"

#include <QScopedValueRollback>

namespace gui {

ColorPanelDialog::ColorPanelDialog(std::shared_ptr<platform::ColorPanel> panel,
                                   FloatingPanel::KeyWindowWidget keyWindowWidget)
    : panel_(std::move(panel)), floating_(std::move(keyWindowWidget)) {
    setWindowTitle(QStringLiteral("Colors"));
    setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    setModal(false);
    connect(this, &QColorDialog::currentColorChanged, this,
            [this](const QColor& color) { pick(color); });
    connect(this, &QDialog::finished, this, [this] {
        // A finish while the model is being shown, as when it hides the dialog, is not the user's
        // closing, so the model is not told.
        if (!showingModel_)
            panel_->userClose();
    });
    observations_.push_back(panel_->visibleProperty().observe([this] { showVisible(); }));
    observations_.push_back(panel_->enabledProperty().observe([this] { showEnabled(); }));
    observations_.push_back(panel_->colorProperty().observe([this] { showColor(); }));
    showEnabled();
    showColor();
    showVisible();
}

ColorPanelDialog::~ColorPanelDialog() = default;

void ColorPanelDialog::showVisible() {
    // The rollback restores the flag on leaving the scope, the early return included.
    const QScopedValueRollback showing(showingModel_, true);
    if (!panel_->isVisible()) {
        hide();
        return;
    }
    floating_.orderFront(*this);
}

// The dialog itself stays enabled, so that Escape still closes it.
void ColorPanelDialog::showEnabled() {
    for (auto* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        part->setEnabled(panel_->isEnabled());
}

// The same colour is not set again: that would rewrite the field the user is typing in
// ("#c01" is "#cc0011").
void ColorPanelDialog::showColor() {
    const platform::Color color = panel_->color();
    const QColor shown(color.red, color.green, color.blue);
    // The comparison is in RGB because the dialog's current colour may be held in another colour
    // spec.
    if (currentColor().toRgb() == shown)
        return;
    const QScopedValueRollback showing(showingModel_, true);
    setCurrentColor(shown);
}

void ColorPanelDialog::pick(const QColor& color) {
    // This ignores the change that setCurrentColor raises in showColor, and any invalid colour.
    if (showingModel_ || !color.isValid())
        return;
    const QColor rgb = color.toRgb();
    panel_->userPickColor({static_cast<std::uint8_t>(rgb.red()),
                           static_cast<std::uint8_t>(rgb.green()),
                           static_cast<std::uint8_t>(rgb.blue())});
    // The model may keep another colour than the one picked; showing it again sets the dialog only
    // when the two differ.
    showColor();
}

} // namespace gui
