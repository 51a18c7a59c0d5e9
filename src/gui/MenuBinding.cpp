/*
 * Binds a model menu to a QMenu. The binding is the QMenu's child; it makes one action per item
 * and a bound QMenu per submenu through menuFor, and makes them all anew when the menu's items
 * change. Each action follows its item's title, state and enabled flag through observations, and
 * choosing the action calls the item's userChoose. The model menu is asked to update when the
 * QMenu is about to show, and validate asks it and every submenu below it.
 */
#include "gui/MenuBinding.h"

#include "gui/Mnemonics.h"
#include "gui/QtString.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace gui {
namespace {

// A key equivalent is a character typed with the command key, here the control key; an
// upper-case letter adds shift. The delete character is the Delete key alone.
QKeySequence shortcutFor(const platform::String& keyEquivalent) {
    // "s" gives Ctrl+S and "S" gives Ctrl+Shift+S; an empty or longer string gives no shortcut.
    if (keyEquivalent.size() != 1)
        return {};
    if (keyEquivalent.front() == u'\x7f')
        return QKeySequence(QKeySequence::Delete);
    const QChar key(keyEquivalent.front());
    const bool shifted = key.isUpper();
    const QString name =
        QStringLiteral("Ctrl+") + (shifted ? QStringLiteral("Shift+") : QString()) + key.toUpper();
    // PortableText reads the English modifier names whatever the locale.
    return QKeySequence::fromString(name, QKeySequence::PortableText);
}

void showState(QAction& action, const platform::MenuItem& item) {
    // Any state but off shows the action checked; off makes it not checkable at all.
    const bool marked = item.state() != platform::ControlStateOff;
    action.setCheckable(marked);
    action.setChecked(marked);
}

} // namespace

MenuBinding::MenuBinding(std::shared_ptr<platform::Menu> menu, QMenu* qmenu)
    : QObject(qmenu), menu_(std::move(menu)), qmenu_(qmenu) {
    makeActions();
    itemsChanged_ = menu_->itemsProperty().observe([this] { makeActions(); });
    // Each opening asks the model menu to update first.
    connect(qmenu, &QMenu::aboutToShow, this, [this] { menu_->update(); });
}

QMenu* MenuBinding::menuFor(const std::shared_ptr<platform::Menu>& menu, const QString& title,
                            QWidget* parent) {
    auto* qmenu = new QMenu(title, parent);
    // Owned by qmenu as its child; callers find it again with findChild.
    new MenuBinding(menu, qmenu);
    return qmenu;
}

void MenuBinding::validate() {
    menu_->update();
    for (MenuBinding* submenu : submenus_)
        submenu->validate();
}

// The menu may be open while it changes: old actions and submenus go later.
void MenuBinding::makeActions() {
    for (QAction* action : qmenu_->actions()) {
        qmenu_->removeAction(action);
        // Only the actions made here are this menu's children; a submenu's action belongs to its
        // QMenu.
        if (action->parent() == qmenu_)
            action->deleteLater();
        if (QMenu* submenu = action->menu())
            submenu->deleteLater();
    }
    submenus_.clear();
    titled_.clear();
    // The old items' observations go with the list.
    observations_.clear();
    for (const auto& item : menu_->items())
        addItem(item);
    showTitles();
    // An empty menu (Help before it has items) is not shown.
    qmenu_->menuAction()->setVisible(!menu_->items().empty());
}

void MenuBinding::addItem(const std::shared_ptr<platform::MenuItem>& item) {
    if (item->isSeparatorItem()) {
        qmenu_->addSeparator();
        return;
    }
    if (const auto submenu = item->submenu()) {
        QMenu* qsubmenu = menuFor(submenu, QString(), qmenu_);
        submenus_.push_back(
            qsubmenu->findChild<MenuBinding*>(QString(), Qt::FindDirectChildrenOnly));
        qmenu_->addMenu(qsubmenu);
        // A submenu's title takes part in the menu's mnemonics just as an action's does.
        titled_.emplace_back(qsubmenu->menuAction(), item);
        observations_.push_back(item->titleProperty().observe([this] { showTitles(); }));
        return;
    }
    auto* action = new QAction(qmenu_);
    action->setShortcut(shortcutFor(item->keyEquivalent()));
    action->setEnabled(item->isEnabled());
    showState(*action, *item);
    qmenu_->addAction(action);
    observeItem(item, action);
    connect(action, &QAction::triggered, this, [item, action] {
        // The lambda holds the item, and the item's state is shown again after the choice.
        item->userChoose();
        showState(*action, *item);
    });
}

// A title that changes may take another item's letter: the menu's letters are chosen anew.
void MenuBinding::showTitles() {
    QStringList titles;
    for (const auto& [action, item] : titled_)
        titles << toQString(item->title());
    const QStringList shown = Mnemonics::assign(titles);
    // shown has the titles in titled_'s order.
    for (std::size_t index = 0; index < titled_.size(); ++index)
        titled_[index].first->setText(shown[static_cast<qsizetype>(index)]);
}

void MenuBinding::observeItem(const std::shared_ptr<platform::MenuItem>& item, QAction* action) {
    // The state and enabled lambdas take the item by plain pointer, while titled_ keeps its shared
    // pointer beside them.
    platform::MenuItem* observed = item.get();
    titled_.emplace_back(action, item);
    observations_.push_back(item->titleProperty().observe([this] { showTitles(); }));
    observations_.push_back(
        item->stateProperty().observe([action, observed] { showState(*action, *observed); }));
    observations_.push_back(item->enabledProperty().observe(
        [action, observed] { action->setEnabled(observed->isEnabled()); }));
}

} // namespace gui
