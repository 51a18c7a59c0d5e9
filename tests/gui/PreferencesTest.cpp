/*
 * Drives the preferences window of the running program through its Qt widgets, as a user would,
 * and checks that choices reach the stored defaults and hold after a relaunch. The helpers find
 * platform views inside one pane of the window's tab view and map them to the Qt controls bound to
 * them, so a test finds a control by pane index and kind rather than by widget name. NextRun
 * launches a second program over the fixture's settings folder, so the defaults written in the
 * first run are the ones the second run reads. Each test that relaunches quits the first program
 * before building NextRun.
 */
#include "ProgramFixture.h"
#include "app/shell/MyAppDelegate.h"
#include "gui/QtModalRunner.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/SecureTextField.h"
#include "platform/ui/TabView.h"
#include "platform/ui/TabViewItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"
#include "support/TransformedValueText.h"
#include "support/Views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

using platform::String;

// Lookups shared by the preferences tests; all are static except NextRun, which takes the
// fixture's settings folder and arguments.
class PreferencesTest : public guitest::ProgramFixture {
protected:
    // Null when the application's delegate is not a MyAppDelegate, since the cast is dynamic.
    static std::shared_ptr<MyAppDelegate> delegateOf(const ApplicationMain& main) {
        return std::dynamic_pointer_cast<MyAppDelegate>(main.application()->delegate());
    }

    // Gathers every view of type V under the view of the tab view's pane-th item and answers the
    // index-th one, or null when the pane holds fewer.
    template <typename V>
    static std::shared_ptr<V> viewOfPane(platform::Window& window, int pane,
                                         std::size_t index = 0) {
        const auto tabs = std::dynamic_pointer_cast<platform::TabView>(window.contentView());
        std::vector<std::shared_ptr<V>> found;
        testsupport::collectViews(tabs->tabViewItemAtIndex(pane)->view(), found);
        return index < found.size() ? found[index] : nullptr;
    }

    // The Qt combo box bound to the pane's first pop-up button; null when the pane has none or its
    // binding is not a combo box.
    static QComboBox* popUpOf(QWidget* root, platform::Window& window, int pane) {
        return controlOf<QComboBox>(root, viewOfPane<platform::PopUpButton>(window, pane));
    }

    // The pane's first number field, or the one after it.
    static QLineEdit* numberFieldOf(QWidget* root, platform::Window& window, int pane,
                                    std::size_t index = 0) {
        const auto tabs = std::dynamic_pointer_cast<platform::TabView>(window.contentView());
        std::vector<std::shared_ptr<platform::TextField>> fields;
        testsupport::collectViews(tabs->tabViewItemAtIndex(pane)->view(), fields);
        // Only fields with a formatter count, so plain text fields are passed over; the tests take
        // index 0 in pane 1 as the font size and in pane 2 as the lock interval.
        std::erase_if(fields, [](const auto& field) { return !field->formatter(); });
        return index < fields.size() ? controlOf<QLineEdit>(root, fields[index]) : nullptr;
    }

    // Picks the item in the pop-up's list with the mouse, as a user does.
    static void pick(QComboBox* combo, const QString& text) {
        // findText answers -1 for a missing item, which the assertion reports with the text; a
        // fatal assertion here only returns from this helper.
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->showPopup();
        auto* list = qobject_cast<QListView*>(combo->view());
        // The list must be showing before the click, or the click would land on nothing.
        ASSERT_TRUE(list && waitUntil([&] { return list->isVisible(); }));
        const QModelIndex item = list->model()->index(index, 0);
        // Scrolling first keeps the item's rectangle inside the viewport, so the click at its
        // centre hits it.
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        // The list hides once the combo box has taken the click as a choice.
        ASSERT_TRUE(waitUntil([&] { return !list->isVisible(); }));
    }

    // The program launched again over the same settings, as the next run of it.
    struct NextRun {
        // The environment points at the same settings folder and subfolder as the fixture's, so
        // this run reads what the first one stored.
        explicit NextRun(PreferencesTest& test)
            : environment(std::filesystem::path(test.settings.path().toStdString()) /
                          "Sealscribe") {
            // Same program name argument as the fixture's launch.
            program.prepare(1, test.arguments);
            renderer = std::make_unique<gui::ApplicationRenderer>(program.application());
            // With the update reports off and no check ever made, the launch invites to check.
            renderer->modalRunner().setShownHandler([this](QDialog& dialog) {
                if (auto* alert = dynamic_cast<gui::AlertDialog*>(&dialog))
                    alertsAtLaunch.push_back(alert->alert()->messageText());
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            program.application()->finishLaunching();
            // Cleared so dialogs shown later in the test are not dismissed unasked.
            renderer->modalRunner().setShownHandler({});
        }

        // Declared before program, so it is built first, as the fixture orders its own environment
        // and program.
        platform::Environment environment;
        ApplicationMain program{nullptr};
        std::unique_ptr<gui::ApplicationRenderer> renderer;
        std::vector<String> alertsAtLaunch;
    };

    // Ctrl+A selects the whole text so the typed text replaces it; Return ends the edit so the
    // field's value is taken.
    static void retype(QLineEdit* field, const QString& text) {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The first check box under root with exactly that title; a missing one is a non-fatal failure
    // and answers null.
    static QCheckBox* checkBox(QWidget* root, const QString& title) {
        for (auto* box : root->findChildren<QCheckBox*>())
            if (box->text() == title)
                return box;
        ADD_FAILURE() << "no check box " << title.toStdString();
        return nullptr;
    }
};

// From the menu through every pane, a few settings changed; after Quit and a new launch
// over the same settings each control shows its value and a new document takes the font.
TEST_F(PreferencesTest, SettingsChosenInThePanesHoldAfterQuittingAndLaunchingAgain) {
    // Launching opens one untitled document, whose window carries the menu that opens the
    // preferences.
    program.application()->finishLaunching();
    auto* documentWidget = widgetOf(onlyDocument());
    ASSERT_NE(documentWidget, nullptr);
    choose(documentWidget, "Preferences\u2026");
    const auto window = delegateOf(program)->prefWindow();
    ASSERT_TRUE(window && window->isVisible());
    auto* preferences = renderer->widgetFor(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences));
    auto* bar = preferences->findChild<QToolBar*>();
    auto* tabs = preferences->findChild<QTabWidget*>();
    ASSERT_TRUE(bar && tabs);

    // Taken before any pane switch; each switch must resize the window to the pane's content
    // height while leaving this edge where it was.
    const double top = window->frame().maxY();
    const struct {
        const char* title;
        double height;
    } panes[] = {{"General", 230}, {"Edit", 315}, {"Advanced", 160}, {"Update", 150}};
    const auto actions = bar->actions();
    ASSERT_EQ(actions.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(panes[i].title);
        QTest::mouseClick(bar->widgetForAction(actions[i]), Qt::LeftButton);
        // The expected title is built from the C string's characters so it compares as a String.
        EXPECT_EQ(window->title(), String(panes[i].title, panes[i].title + strlen(panes[i].title)));
        EXPECT_EQ(tabs->currentIndex(), i);
        EXPECT_TRUE(actions[i]->isChecked());
        EXPECT_EQ(window->contentRectForFrameRect(window->frame()).size.height, panes[i].height);
        EXPECT_EQ(window->frame().maxY(), top);
    }

    QTest::mouseClick(bar->widgetForAction(actions[0]), Qt::LeftButton);
    auto* action = popUpOf(preferences, *window, 0);
    ASSERT_NE(action, nullptr);
    pick(action, "Show the Open Panel at Once");

    QTest::mouseClick(bar->widgetForAction(actions[1]), Qt::LeftButton);
    auto* bodyFont = popUpOf(preferences, *window, 1);
    ASSERT_NE(bodyFont, nullptr);
    pick(bodyFont, "DejaVu Serif");
    // The first formatted field of pane 1 is the font size.
    retype(numberFieldOf(preferences, *window, 1), "14");

    QTest::mouseClick(bar->widgetForAction(actions[2]), Qt::LeftButton);
    QTest::mouseClick(checkBox(preferences, "Lock documents while Sealscribe is inactive"),
                      Qt::LeftButton);
    auto* interval = numberFieldOf(preferences, *window, 2);
    // The interval field is enabled only once the lock box is checked, which may come a moment
    // after the click.
    ASSERT_TRUE(waitUntil([&] { return interval && interval->isEnabled(); }));
    // The stored interval is expected as 45, so the letter in 4x5 must be dropped and the digits
    // kept.
    retype(interval, "4x5");

    QTest::mouseClick(bar->widgetForAction(actions[3]), Qt::LeftButton);
    QTest::mouseClick(checkBox(preferences, "Report available updates at start-up"),
                      Qt::LeftButton);

    // Each change is already in the standard defaults before Quit, read back as type and value
    // text: the Open Panel item stores tag 2 and the unchecked update box stores NO.
    const auto store = platform::UserDefaults::standardUserDefaults();
    const std::pair<const char16_t*, const char*> written[] = {
        {u"StartupActionTag", "int 2"},           {u"StartupFontFamily", "string \"DejaVu Serif\""},
        {u"StartupFontSize", "float 14"},         {u"autolocBackgroundEnabled", "bool YES"},
        {u"autolocBackgroundInterval", "int 45"}, {u"notifyUpdate", "bool NO"},
    };
    for (const auto& [key, text] : written)
        EXPECT_EQ(transformedValueText(store->objectForKey(key)), text);

    // The second run may start only after this one has stopped, since both use the same settings.
    choose(preferences, "Quit Sealscribe");
    ASSERT_TRUE(waitUntil([&] { return !program.application()->isRunning(); }));
    NextRun next(*this);
    auto& relaunched = next.program;
    auto& shown = *next.renderer;
    // Exactly one alert is expected at launch, the update question, since update reports were
    // turned off in the Update pane.
    EXPECT_EQ(next.alertsAtLaunch,
              std::vector<String>{u"Would you like that Sealscribe informs you now for any "
                                  u"available update?"});
    // With startup action 2 stored, no untitled document is expected at launch.
    EXPECT_TRUE(relaunched.controller()->documents().empty());
    // A second on, action 2 shows the open panel.
    bool panelShown = false;
    shown.modalRunner().setShownHandler([&](QDialog& dialog) {
        panelShown = dynamic_cast<gui::PanelDialog*>(&dialog) != nullptr;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // The run loop's clock is manual, so advancing it one second is what lets the delayed startup
    // action run.
    loop.advance(1.0);
    EXPECT_TRUE(panelShown);
    shown.modalRunner().setShownHandler({});
    // Opened through the delegate, since the relaunched program has no document window whose menu
    // could be used.
    const auto delegate = delegateOf(relaunched);
    delegate->openPreferences(nullptr);
    const auto reopened = delegate->prefWindow();
    auto* restored = shown.widgetFor(*reopened);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(restored));
    // Each control is expected to read its value back from the stored defaults.
    EXPECT_EQ(popUpOf(restored, *reopened, 0)->currentText(), "Show the Open Panel at Once");
    EXPECT_EQ(popUpOf(restored, *reopened, 1)->currentText(), "DejaVu Serif");
    EXPECT_EQ(numberFieldOf(restored, *reopened, 1)->text(), "14");
    EXPECT_TRUE(checkBox(restored, "Lock documents while Sealscribe is inactive")->isChecked());
    auto* restoredInterval = numberFieldOf(restored, *reopened, 2);
    EXPECT_EQ(restoredInterval->text(), "45");
    EXPECT_TRUE(restoredInterval->isEnabled());
    EXPECT_FALSE(checkBox(restored, "Report available updates at start-up")->isChecked());

    // A new document made from the preferences window's menu must use the stored font family and
    // size.
    choose(restored, "New");
    ASSERT_TRUE(waitUntil([&] { return relaunched.controller()->documents().size() == 1; }));
    const auto document =
        std::dynamic_pointer_cast<MyDocument>(relaunched.controller()->documents().front());
    auto* documentShown = shown.widgetFor(*document->myWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(documentShown));
    QDialog* sheet = nullptr;
    // The new document's password sheet must be answered before its body takes keys.
    ASSERT_NO_FATAL_FAILURE(typePasswordTwice(documentShown, sheet));
    click(sheet, "OK");
    answerAlert(documentShown, u"Password accepted");
    auto* body = controlOf<QTextEdit>(documentShown, document->myTextView());
    ASSERT_NE(body, nullptr);
    QTest::keyClicks(body, "Serif");
    // Typed text takes the body's typing attributes, so the first character's font is the one the
    // preferences set.
    const auto font =
        document->myTextView()->textStorage()->attributedString().attributesAt(0).font;
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), u"DejaVu Serif");
    EXPECT_EQ(font->pointSize(), 14);
    EXPECT_EQ(body->textCursor().charFormat().font().family(), "DejaVu Serif");

    // Both windows of the relaunched program are closed before NextRun is destroyed at the end of
    // the test.
    document->close();
    reopened->close();
}

// The document chosen in the General pane opens, locked, about a second after the next
// launch, and its password unlocks it.
// As the close button does: the preferences go and the document stays.
TEST_F(PreferencesTest, EscapeAndCtrlWCloseThePreferences) {
    program.application()->finishLaunching();
    auto* documentWidget = widgetOf(onlyDocument());
    ASSERT_NE(documentWidget, nullptr);
    QDialog* sheet = nullptr;
    // The password sheet is answered first so the document's window is free for its menu.
    ASSERT_NO_FATAL_FAILURE(typePasswordTwice(documentWidget, sheet));
    click(sheet, "OK");
    answerAlert(documentWidget, u"Password accepted");
    // Each key is tried on a freshly opened preferences window.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_W, Qt::ControlModifier}}) {
        SCOPED_TRACE(key);
        choose(documentWidget, "Preferences\u2026");
        const auto window = delegateOf(program)->prefWindow();
        ASSERT_TRUE(window && window->isVisible());
        auto* preferences = renderer->widgetFor(*window);
        // Keys reach the window only once it is active.
        ASSERT_TRUE(waitUntil([&] { return preferences->isActiveWindow(); }));
        // The key goes to a control of the window, which leaves it to the window.
        QComboBox* startup = popUpOf(preferences, *window, 0);
        ASSERT_NE(startup, nullptr);
        startup->setFocus();
        QTest::keyClick(startup, key, modifiers);
        // The preferences window hides while the document stays open.
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(onlyDocument()->isClosed());
    }
}

TEST_F(PreferencesTest, TheChosenStartupDocumentOpensAtTheNextLaunch) {
    // The file the document is saved to and later chosen as the startup document.
    const QString path = folder.filePath("Diary.sealscribe");
    program.application()->finishLaunching();
    auto* documentWidget = widgetOf(onlyDocument());
    ASSERT_TRUE(documentWidget && QTest::qWaitForWindowExposed(documentWidget));
    QDialog* sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(typePasswordTwice(documentWidget, sheet));
    click(sheet, "OK");
    answerAlert(documentWidget, u"Password accepted");
    // Saved first so that the file exists to be chosen in the preferences.
    choose(documentWidget, "Save As\u2026");
    ASSERT_NO_FATAL_FAILURE(enterFileName(documentWidget, path));
    ASSERT_TRUE(waitUntil([&] { return !onlyDocument()->isDocumentEdited(); }));

    choose(documentWidget, "Preferences\u2026");
    const auto window = delegateOf(program)->prefWindow();
    auto* preferences = renderer->widgetFor(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences));
    QPushButton* chooseButton = nullptr;
    for (auto* button : preferences->findChildren<QPushButton*>())
        if (button->text() == "Choose\u2026")
            chooseButton = button;
    ASSERT_NE(chooseButton, nullptr);
    // The Choose button stays disabled until the startup action is Open Selected Document.
    EXPECT_FALSE(chooseButton->isEnabled());
    pick(popUpOf(preferences, *window, 0), "Open Selected Document");
    ASSERT_TRUE(waitUntil([&] { return chooseButton->isEnabled(); }));
    QTest::mouseClick(chooseButton, Qt::LeftButton);
    // The Choose button's open panel runs as a sheet of the preferences window, so the panel
    // helper applies to it.
    ASSERT_NO_FATAL_FAILURE(enterFileName(preferences, path));
    // The chosen file's name must appear in a visible label of the pane.
    EXPECT_TRUE(waitUntil([&] {
        for (auto* label : preferences->findChildren<QLabel*>())
            if (label->text() == "Diary.sealscribe" && label->isVisible())
                return true;
        return false;
    }));
    EXPECT_EQ(delegateOf(program)->StartupDocPathMessageString(), u"");

    choose(preferences, "Quit Sealscribe");
    ASSERT_TRUE(waitUntil([&] { return !program.application()->isRunning(); }));
    NextRun next(*this);
    auto& relaunched = next.program;
    auto& shown = *next.renderer;
    EXPECT_TRUE(relaunched.controller()->documents().empty());
    // One second on the manual clock lets the startup action open the chosen file.
    loop.advance(1.0);
    ASSERT_TRUE(waitUntil([&] { return relaunched.controller()->documents().size() == 1; }));
    const auto document =
        std::dynamic_pointer_cast<MyDocument>(relaunched.controller()->documents().front());
    ASSERT_TRUE(document && document->myWindow());
    auto* opened = shown.widgetFor(*document->myWindow());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
    // The document opens locked: the decrypt field shows, and the password typed when the document
    // was made unlocks it.
    auto* password = controlOf<QLineEdit>(opened, document->passwordToDecryptField());
    ASSERT_TRUE(password && password->isVisible());
    QTest::keyClicks(password, "orchid7");
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return document->isDecrypted(); }));
    document->close();
}

} // namespace
