/*
 * Follows the text PanelTarget serves while the panel is shown, and applies picked colours to it;
 * each change of target calls showTarget to refresh "enabled" and "color".
 */
#include "platform/ui/ColorPanel.h"

#include "platform/ui/Environment.h"
#include "platform/ui/Text.h"

namespace platform {

ColorPanel::ColorPanel() = default;

ColorPanel::~ColorPanel() = default;

std::shared_ptr<ColorPanel> ColorPanel::sharedColorPanel() {
    return Environment::current().colorPanel.get();
}

void ColorPanel::orderFront() {
    // Following starts only when the panel goes from hidden to shown, so a repeated orderFront
    // does not start it again.
    if (!isVisible())
        target_.follow();
    // Told even when shown: a renderer brings the panel to the front again.
    visible_.set(true);
}

void ColorPanel::userClose() {
    target_.stop();
    visible_.change(false);
}

void ColorPanel::userPickColor(Color color) {
    if (const auto text = target_.text(); isVisible() && text)
        text->userSetTextColor(color);
}

void ColorPanel::showTarget() {
    const auto text = target_.text();
    enabled_.change(text != nullptr);
    // A selection with no foreground colour set shows a default-constructed Color.
    if (text)
        color_.change(text->formattingAttributes().foregroundColor.value_or(Color{}));
}

} // namespace platform
