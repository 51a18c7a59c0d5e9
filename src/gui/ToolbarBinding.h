#pragma once

#include "platform/base/Observation.h"

#include <QObject>
#include <memory>
#include <vector>

class QAction;
class QToolBar;

namespace platform {
class Toolbar;
class ToolbarItem;
} // namespace platform

namespace gui {

// Keeps a QToolBar in step with a window's toolbar: a button for each item with its
// label, tool tip, image (the bundle's SVG or PNG, else the icon theme's, else the label
// alone) and enabled flag; the selected item shows checked; visible as the toolbar is. A
// click goes to the item. The model validates the items (see Application::updateWindows).
class ToolbarBinding : public QObject {
public:
    ToolbarBinding(std::shared_ptr<platform::Toolbar> toolbar, QToolBar* bar);

private:
    void makeActions();
    QAction* addItem(const std::shared_ptr<platform::ToolbarItem>& item);
    void showSelection();

    std::shared_ptr<platform::Toolbar> toolbar_;
    QToolBar* bar_;
    std::vector<std::pair<std::shared_ptr<platform::ToolbarItem>, QAction*>> actions_;
    std::vector<platform::Observation> observations_;
    std::vector<platform::Observation> itemObservations_;
};

} // namespace gui
