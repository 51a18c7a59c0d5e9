/*
 * Mirrors the application's main menu in a Qt menu bar, with one QMenu for each item that has a
 * submenu. Any change to the main menu or to its items rebuilds the whole bar, gives all titles
 * their mnemonics together, hides the bar when it has no menus and calls changed. A filter on the
 * whole application has the menus updated before a shortcut with Ctrl, Alt or Meta is matched.
 */
#include "gui/MenuBarBinding.h"

#include "gui/MenuBinding.h"
#include "gui/Mnemonics.h"
#include "gui/QtString.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace gui {

MenuBarBinding::MenuBarBinding(std::shared_ptr<platform::Application> application, QMenuBar* bar,
                               Changed changed)
    : QObject(bar), application_(std::move(application)), bar_(bar), changed_(std::move(changed)) {
    makeMenus();
    mainMenuChanged_ = application_->mainMenuProperty().observe([this] { makeMenus(); });
    qApp->installEventFilter(this);
}

int MenuBarBinding::height() const {
    return menus_.empty() ? 0 : bar_->sizeHint().height();
}

void MenuBarBinding::makeMenus() {
    for (QAction* action : bar_->actions()) {
        bar_->removeAction(action);
        if (QMenu* menu = action->menu())
            menu->deleteLater();
    }
    menus_.clear();
    // Cancelled before it is set anew, so a main menu that is gone leaves no observation behind.
    itemsChanged_.cancel();
    if (const auto mainMenu = application_->mainMenu()) {
        QStringList titles;
        std::vector<QMenu*> made;
        for (const auto& item : mainMenu->items()) {
            const auto submenu = item->submenu();
            if (!submenu)
                continue;
            const auto title = item->title().empty() ? submenu->title() : item->title();
            titles << toQString(title);
            QMenu* menu = MenuBinding::menuFor(submenu, QString(), bar_);
            // The binding that menuFor made as the menu's direct child.
            menus_.push_back(menu->findChild<MenuBinding*>(QString(), Qt::FindDirectChildrenOnly));
            bar_->addMenu(menu);
            made.push_back(menu);
        }
        // All titles go to Mnemonics::assign together, and the result comes back in the same
        // order.
        const QStringList shown = Mnemonics::assign(titles);
        for (std::size_t index = 0; index < made.size(); ++index)
            made[index]->setTitle(shown[static_cast<qsizetype>(index)]);
        itemsChanged_ = mainMenu->itemsProperty().observe([this] { makeMenus(); });
    }
    bar_->setVisible(!menus_.empty());
    if (changed_)
        changed_();
}

bool MenuBarBinding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && bar_->window()->isActiveWindow()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            for (MenuBinding* menu : menus_)
                menu->validate();
    }
    // The event goes on unchanged.
    return QObject::eventFilter(watched, event);
}

} // namespace gui
