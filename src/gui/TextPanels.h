#pragma once

#include "gui/FloatingPanel.h"
#include "platform/base/Observation.h"

#include <QPointer>

namespace gui {

class ColorPanelDialog;
class FontPanelDialog;

// Renders the environment's font and colour panels: each dialog is made when its panel is
// first shown, and lives until the renderer ends. Each is kept above the key window.
class TextPanels {
public:
    explicit TextPanels(const FloatingPanel::KeyWindowWidget& keyWindowWidget);
    ~TextPanels();
    TextPanels(const TextPanels&) = delete;
    TextPanels& operator=(const TextPanels&) = delete;

    // None until the panel was first shown.
    [[nodiscard]] FontPanelDialog* fontPanel() const;
    [[nodiscard]] ColorPanelDialog* colorPanel() const;

private:
    QPointer<FontPanelDialog> fontPanel_;
    QPointer<ColorPanelDialog> colorPanel_;
    platform::Observation fontPanelShown_;
    platform::Observation colorPanelShown_;
};

} // namespace gui
