/*
 * Mirrors a model toolbar in a QToolBar. The constructor fixes the bar's behaviour, builds the
 * actions, and observes the toolbar's visibility, items and selection. makeActions rebuilds every
 * action whenever the items change. Each action observes its item's enabled flag and label, and a
 * trigger forwards the click to the item and then refreshes the checked state.
 */
#include "gui/ToolbarBinding.h"

#include "gui/QtString.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ToolbarItem.h"
#include "platform/ui/Window.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

namespace gui {
namespace {

// An empty name gives a null icon, so the button shows its label alone. Otherwise an SVG in the
// main bundle comes first, then a PNG, then the icon theme's icon of that name.
QIcon iconNamed(const platform::String& name) {
    if (name.empty())
        return {};
    const auto bundle = platform::Bundle::mainBundle();
    for (const auto* type : {u"svg", u"png"})
        if (const auto path = bundle->pathForResource(name, type))
            return QIcon(toQString(*path));
    return QIcon::fromTheme(toQString(name));
}

} // namespace

ToolbarBinding::ToolbarBinding(std::shared_ptr<platform::Toolbar> toolbar, QToolBar* bar)
    : QObject(bar), toolbar_(std::move(toolbar)), bar_(bar) {
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setContextMenuPolicy(Qt::PreventContextMenu);
    bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar_->setFixedHeight(static_cast<int>(platform::Window::toolbarHeight));
    makeActions();
    bar_->setVisible(toolbar_->isVisible());
    observations_.push_back(
        toolbar_->visibleProperty().observe([this] { bar_->setVisible(toolbar_->isVisible()); }));
    observations_.push_back(toolbar_->itemsProperty().observe([this] { makeActions(); }));
    observations_.push_back(
        toolbar_->selectedItemIdentifierProperty().observe([this] { showSelection(); }));
}

void ToolbarBinding::makeActions() {
    // deleteLater is used rather than delete, so an action whose signal is still being handled is
    // not destroyed under it.
    for (const auto& [item, action] : actions_) {
        bar_->removeAction(action);
        action->deleteLater();
    }
    actions_.clear();
    // Clearing the item observations stops callbacks that hold raw pointers to the removed
    // actions.
    itemObservations_.clear();
    for (const auto& item : toolbar_->items())
        actions_.emplace_back(item, addItem(item));
    showSelection();
}

QAction* ToolbarBinding::addItem(const std::shared_ptr<platform::ToolbarItem>& item) {
    auto* action = new QAction(iconNamed(item->imageName()), toQString(item->label()), bar_);
    action->setToolTip(toQString(item->toolTip().empty() ? item->label() : item->toolTip()));
    action->setEnabled(item->isEnabled());
    bar_->addAction(action);
    // A raw pointer is captured, so the observation does not own the item. actions_ keeps the item
    // alive, and makeActions clears both lists together.
    platform::ToolbarItem* observed = item.get();
    itemObservations_.push_back(item->enabledProperty().observe(
        [action, observed] { action->setEnabled(observed->isEnabled()); }));
    itemObservations_.push_back(item->labelProperty().observe(
        [action, observed] { action->setText(toQString(observed->label())); }));
    connect(action, &QAction::triggered, this, [this, item] {
        item->userClick();
        showSelection();
    });
    return action;
}

void ToolbarBinding::showSelection() {
    const auto selected = toolbar_->selectedItemIdentifier();
    for (const auto& [item, action] : actions_) {
        // Only the selected item's action is checkable, so the other buttons behave as plain
        // buttons.
        const bool isSelected = selected && *selected == item->itemIdentifier();
        action->setCheckable(isSelected);
        action->setChecked(isSelected);
    }
}

} // namespace gui
