/*
 * Creates the font and colour panel dialogs lazily. Each shared panel's visibility is observed,
 * and its dialog is made the first time the panel is visible. The destructor cancels both
 * observations before deleting the dialogs.
 */
#include "gui/TextPanels.h"

#include "gui/ColorPanelDialog.h"
#include "gui/FontPanelDialog.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/FontPanel.h"

namespace gui {
namespace {

// Makes the panel's dialog once the panel is shown, now or later.
template <typename Dialog, typename Panel>
platform::Observation renderWhenShown(const std::shared_ptr<Panel>& panel, QPointer<Dialog>& dialog,
                                      const FloatingPanel::KeyWindowWidget& keyWindowWidget) {
    // The weak pointer keeps the observation from holding the panel alive. `dialog` is a reference
    // to a member, so the observation must end before this object does.
    const auto render = [&dialog, keyWindowWidget, weak = std::weak_ptr(panel)] {
        const auto shown = weak.lock();
        if (!dialog && shown && shown->isVisible())
            dialog = new Dialog(shown, keyWindowWidget);
    };
    // The dialog is made at once for a panel that is already visible.
    render();
    return panel->visibleProperty().observe(render);
}

} // namespace

// The QPointer members are declared before the observations, so they exist before the render
// callbacks write to them.
TextPanels::TextPanels(const FloatingPanel::KeyWindowWidget& keyWindowWidget)
    : fontPanelShown_(
          renderWhenShown(platform::FontPanel::sharedFontPanel(), fontPanel_, keyWindowWidget)),
      colorPanelShown_(renderWhenShown(platform::ColorPanel::sharedColorPanel(), colorPanel_,
                                       keyWindowWidget)) {}

TextPanels::~TextPanels() {
    // Cancelling first means no callback can make a dialog while, or after, the dialogs are
    // deleted. A dialog that was never made is a null pointer, and deleting it does nothing.
    fontPanelShown_.cancel();
    colorPanelShown_.cancel();
    delete fontPanel_.data();
    delete colorPanel_.data();
}

FontPanelDialog* TextPanels::fontPanel() const {
    return fontPanel_.data();
}

ColorPanelDialog* TextPanels::colorPanel() const {
    return colorPanel_.data();
}

} // namespace gui
