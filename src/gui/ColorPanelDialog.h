#pragma once

#include "gui/FloatingPanel.h"
#include "platform/base/Observation.h"

#include <QColorDialog>
#include <memory>
#include <vector>

namespace platform {
class ColorPanel;
}

namespace gui {

// The model's colour panel as Qt's colour dialog, without buttons and never the desktop's
// own (which answers only once, at its end): every colour the user sets in it is picked at
// once. Shown and hidden as the model says; the close button and Escape close the model's
// panel too. Its controls are disabled while the panel takes no picks.
class ColorPanelDialog : public QColorDialog {
public:
    ColorPanelDialog(std::shared_ptr<platform::ColorPanel> panel,
                     FloatingPanel::KeyWindowWidget keyWindowWidget);
    ~ColorPanelDialog() override;
    ColorPanelDialog(const ColorPanelDialog&) = delete;
    ColorPanelDialog& operator=(const ColorPanelDialog&) = delete;

private:
    void showVisible();
    void showEnabled();
    void showColor();
    void pick(const QColor& color);

    std::shared_ptr<platform::ColorPanel> panel_;
    FloatingPanel floating_;
    bool showingModel_ = false;
    std::vector<platform::Observation> observations_;
};

} // namespace gui
