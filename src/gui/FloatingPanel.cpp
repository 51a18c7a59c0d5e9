#include "gui/FloatingPanel.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace gui {

FloatingPanel::FloatingPanel(KeyWindowWidget keyWindowWidget)
    : keyWindowWidget_(std::move(keyWindowWidget)) {}

// X11 window managers read the transient parent when a window is mapped: a panel that
// changes it is shown anew.
void FloatingPanel::orderFront(QWidget& panel) {
    QWidget* key = keyWindowWidget_ ? keyWindowWidget_() : nullptr;
    if (key) {
        panel.createWinId();
        key->createWinId();
        QWindow* above = key->windowHandle();
        if (panel.windowHandle()->transientParent() != above) {
            panel.hide();
            panel.windowHandle()->setTransientParent(above);
        }
        if (!placed_)
            placeBeside(panel, *key);
    }
    placed_ = true;
    panel.show();
    panel.raise();
    panel.activateWindow();
}

// To the right of the window, else at the right edge of its screen, its top level with
// the window's. A window not yet shown has no frame: its position is its contents'.
void FloatingPanel::placeBeside(QWidget& panel, const QWidget& key) {
    const QScreen* screen = key.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = panel.testAttribute(Qt::WA_Resized) ? panel.size() : panel.sizeHint();
    const int rightmost = std::max(available.left(), available.right() + 1 - size.width());
    const int x = std::min(key.frameGeometry().right() + 1, rightmost);
    const int lowest = std::max(available.top(), available.bottom() + 1 - size.height());
    panel.move(x, std::clamp(key.geometry().top(), available.top(), lowest));
}

} // namespace gui
