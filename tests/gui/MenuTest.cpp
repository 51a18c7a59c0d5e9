/*
 * Checks that a platform Menu set as the application's main menu appears in a window's Qt menu
 * bar, and that its items are validated through their target each time the menu pops up. The
 * validation decides each action's title, enabled state, check mark and shortcut. MarkingResponder
 * changes the item while validating it, so a second popup after changing its title shows whether
 * validation ran again.
 */
#include "platform/ui/Menu.h"

#include "GuiTest.h"
#include "gui/Mnemonics.h"
#include "platform/ui/MenuItem.h"

#include <QMenu>
#include <QMenuBar>

using namespace platform;

namespace {

// Marks and renames the item it validates.
class MarkingResponder : public guitest::RecordingResponder {
public:
    // The test expects the item this returns true for to show enabled and checked, under the title
    // set here.
    std::optional<bool> validateMenuItem(MenuItem& item) override {
        item.setState(ControlStateOn);
        item.setTitle(u"Lock \"" + title + u"\"");
        return true;
    }
    String title = u"Diary";
};

// Compares titles with the mnemonic marks removed, since the shown text carries an '&' before its
// letter; gives null when no action matches.
QAction* actionTitled(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (gui::Mnemonics::withoutMarks(action->text()) == text)
            return action;
    return nullptr;
}

using MenuTest = guitest::GuiTest;

TEST_F(MenuTest, ValidatedEachTimeItShows) {
    const auto responder = std::make_shared<MarkingResponder>();
    // The responder answers lockDocument:, the lock item's action, so the trigger below is
    // recorded in its calls.
    responder->answer(u"lockDocument:");
    auto file = std::make_shared<Menu>(u"File");
    // No target is set and nothing in the test answers revertDocumentToSaved:, so this item is
    // expected to show disabled once validated.
    auto nobody = std::make_shared<MenuItem>(u"Revert to Saved", u"revertDocumentToSaved:", u"");
    auto lock = std::make_shared<MenuItem>(u"Lock", u"lockDocument:", u"l");
    lock->setTarget(responder);
    file->addItem(nobody);
    file->addItem(MenuItem::separatorItem());
    file->addItem(lock);
    auto fileItem = std::make_shared<MenuItem>(u"File", u"", u"");
    fileItem->setSubmenu(file);
    auto mainMenu = std::make_shared<Menu>();
    mainMenu->addItem(fileItem);
    app->setMainMenu(mainMenu);

    const auto window = std::make_shared<Window>(Rect(100, 100, 400, 300));
    window->makeKeyAndOrderFront(nullptr);
    QMenuBar* bar = renderer->widgetFor(*window)->menuBar();
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* menu = bar->actions()[0]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&File");
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    // Before the first popup the revert action still shows enabled; only the popup's validation
    // disables it.
    EXPECT_TRUE(menu->actions()[0]->isEnabled());

    // Popping up runs validation; actions are found by title afterwards because validation renames
    // the lock item.
    menu->popup(QPoint(0, 0));
    QAction* revert = actionTitled(*menu, "Revert to Saved");
    QAction* marked = actionTitled(*menu, "Lock \"Diary\"");
    ASSERT_TRUE(revert && marked);
    EXPECT_EQ(revert->text(), "&Revert to Saved");
    EXPECT_EQ(marked->text(), "&Lock \"Diary\"");
    EXPECT_FALSE(revert->isEnabled());
    EXPECT_TRUE(marked->isEnabled());
    EXPECT_TRUE(marked->isChecked());
    // The key equivalent "l" is expected to become Ctrl+L.
    EXPECT_EQ(marked->shortcut(), QKeySequence("Ctrl+L"));
    menu->hide();

    // Changing the title between popups shows that validation runs again on each one.
    responder->title = u"Journal";
    menu->popup(QPoint(0, 0));
    EXPECT_EQ(marked->text(), "&Lock \"Journal\"");
    marked->trigger();
    menu->hide();
    ASSERT_EQ(responder->calls.size(), 1u);
    EXPECT_EQ(responder->calls[0].first, u"lockDocument:");
    // The call records the lock MenuItem as sender, not the QAction.
    EXPECT_EQ(responder->calls[0].second, lock.get());
    EXPECT_TRUE(marked->isChecked());
}

} // namespace
