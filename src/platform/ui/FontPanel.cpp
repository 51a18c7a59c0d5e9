/*
 * Keeps the font panel's observable state in step with the text its PanelTarget serves. The target
 * calls showTarget on each relevant change, which sets the enabled flag and the shown font. A
 * user's pick goes back to that text as a conversion from the shown font.
 */
#include "platform/ui/FontPanel.h"

#include "platform/ui/Environment.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFormatting.h"

namespace platform {

FontPanel::FontPanel() = default;

FontPanel::~FontPanel() = default;

std::shared_ptr<FontPanel> FontPanel::sharedFontPanel() {
    return Environment::current().fontPanel.get();
}

void FontPanel::orderFront() {
    // Following starts only on the step from hidden to shown, and follow() tells at once, so the
    // font is current before the panel becomes visible.
    if (!isVisible())
        target_.follow();
    // Told even when shown: a renderer brings the panel to the front again.
    visible_.set(true);
}

void FontPanel::userClose() {
    // Once following stops, enabled and panelFont keep their last values until the panel is shown
    // again.
    target_.stop();
    visible_.change(false);
}

void FontPanel::userPickFont(const Font& font) {
    const auto text = target_.text();
    const auto shown = panelFont();
    if (isVisible() && text && shown)
        text->userConvertFont(*shown, font);
}

void FontPanel::showTarget() {
    const auto text = target_.text();
    enabled_.change(text != nullptr);
    font_.change(text ? std::optional(TextFormatting::fontOf(text->formattingAttributes()))
                      : std::nullopt);
}

} // namespace platform
