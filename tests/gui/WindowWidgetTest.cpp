/*
 * Tests the window widget that shows a model Window in Qt. It checks that text fields, a secure
 * field, a label and a button pass typing and clicks to their model objects, and that frames map
 * between the model's lower-left origin and Qt's top-left geometry within the minimum and maximum
 * sizes. Further tests check that frames set by the model are kept on screen, that toolbar items
 * act through the model, and that closing asks the window's delegate. A last test checks that a
 * closed window's widget is deleted together with the renderer. The fixture lays out the four
 * controls in one column and points the button's "unlock:" action at a responder that records each
 * call.
 */
#include "GuiTest.h"
#include "gui/ScreenMapping.h"
#include "platform/ui/Button.h"
#include "platform/ui/SecureTextField.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ToolbarDelegate.h"
#include "platform/ui/ToolbarItem.h"
#include "platform/ui/WindowDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <limits>

using namespace platform;

namespace {

class WindowWidgetTest : public guitest::GuiTest {
protected:
    WindowWidgetTest() {
        // A column with a spacing of 8; the last two hints are left empty.
        content->setLayoutHints({LayoutDirection::Column, 8, {}, {}});
        content->addSubview(name);
        content->addSubview(password);
        content->addSubview(label);
        content->addSubview(button);
        button->setTitle(u"Unlock");
        button->setAction(u"unlock:");
        button->setTarget(target);
        // Registers the action name the button sends. The tests then read the target's recorded
        // calls.
        target->answer(u"unlock:");
    }

    std::shared_ptr<View> content = std::make_shared<View>();
    std::shared_ptr<TextField> name = std::make_shared<TextField>();
    std::shared_ptr<SecureTextField> password = std::make_shared<SecureTextField>();
    std::shared_ptr<TextField> label = TextField::labelWithString(u"Master password");
    std::shared_ptr<Button> button = std::make_shared<Button>();
    std::shared_ptr<guitest::RecordingResponder> target =
        std::make_shared<guitest::RecordingResponder>();
};

TEST_F(WindowWidgetTest, TypingAndPressingGoThroughTheModel) {
    const auto window = shownWindow(content);
    gui::WindowWidget* widget = widgetOf(*window);
    ASSERT_NE(widget, nullptr);
    // Waits for the window to be exposed, so input reaches a mapped widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    auto* nameEdit = controlOf<QLineEdit>(widget, name);
    auto* passwordEdit = controlOf<QLineEdit>(widget, password);
    auto* unlock = controlOf<QPushButton>(widget, button);
    ASSERT_TRUE(nameEdit && passwordEdit && unlock);

    QTest::keyClicks(nameEdit, "Diary");
    EXPECT_EQ(name->stringValue(), u"Diary");
    // Typing into a field also makes its model object the first responder.
    EXPECT_EQ(window->firstResponder(), name);
    QTest::keyClicks(passwordEdit, "s3cr");
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    // A key event carrying é as its text, sent straight to the field, checks that a non-ASCII
    // character reaches the model.
    QApplication::sendEvent(passwordEdit, &accented);
    QTest::keyClicks(passwordEdit, "t");
    EXPECT_EQ(password->stringValue(), u"s3cr\u00e9t");
    EXPECT_EQ(passwordEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window->firstResponder(), password);

    QTest::mouseClick(unlock, Qt::LeftButton);
    ASSERT_EQ(target->calls.size(), 1u);
    EXPECT_EQ(target->calls[0].first, u"unlock:");
    // The recorded call holds the action name and the sending button.
    EXPECT_EQ(target->calls[0].second, button.get());

    // The model's changes show, and a text the model refuses does not stay in the widget.
    name->setStringValue(u"Journal");
    EXPECT_EQ(nameEdit->text(), "Journal");
    name->setEditable(false);
    // Once the field is not editable, its line edit is hidden, and keys sent to it change neither
    // the model nor the line edit.
    EXPECT_FALSE(nameEdit->isVisible());
    QTest::keyClicks(nameEdit, "x");
    EXPECT_EQ(name->stringValue(), u"Journal");
    EXPECT_EQ(nameEdit->text(), "Journal");
    button->setEnabled(false);
    QTest::mouseClick(unlock, Qt::LeftButton);
    // A disabled button adds no call.
    EXPECT_EQ(target->calls.size(), 1u);

    const auto labels = widget->findChildren<QLabel*>();
    // The label shows as a visible QLabel carrying the model's string.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* shown) {
        return shown->isVisible() && shown->text() == "Master password";
    }));
}

TEST_F(WindowWidgetTest, FramesFollowTheModelAndResizesComeBackBounded) {
    // The frame is 400 by 300 at (100, 200) in model coordinates, with y counted from the bottom.
    const auto window = shownWindow(content, {100, 200, 400, 300});
    window->setMinSize({300, 200});
    window->setMaxSize({500, 400});
    gui::WindowWidget* widget = widgetOf(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The widget's height beyond 300 - 22, measured once and added to the expected heights below.
    const int menuBar = widget->geometry().height() - (300 - 22);

    // The model's lower-left origin becomes Qt's top left, below the title bar.
    EXPECT_EQ(widget->geometry().topLeft(),
              QPoint(screen.x() + 100, screen.y() + screen.height() - 500 + 22));
    // The expected top is screen bottom - (100 + 350) + 22, and the height is 350 - 22 + menuBar.
    window->setFrame({150, 100, 450, 350}, true);
    EXPECT_EQ(widget->geometry(), QRect(screen.x() + 150, screen.y() + screen.height() - 450 + 22,
                                        450, 350 - 22 + menuBar));

    // A resize far past the maximum comes back as 500 by 400.
    widget->resize(2000, 2000);
    ASSERT_TRUE(waitUntil([&] { return window->frame().size == Size{500, 400}; }));
    // The top edge stays at 100 + 350 = 450 while the height changes.
    EXPECT_EQ(window->frame().maxY(), 450); // the top edge stays
    EXPECT_EQ(widget->size(), QSize(500, 400 - 22 + menuBar));

    // Moving places the window's frame, the window manager's border included.
    widget->move(screen.x() + 40, screen.y() + 60);
    // Converts the widget's Qt geometry back to a model origin. x is taken from the screen's left;
    // y is screen bottom - widget top + 22 - 400.
    const auto movedTo = [&] {
        const QRect moved = widget->geometry();
        return Point{double(moved.x() - screen.x()),
                     double(screen.y() + screen.height() - moved.y() + 22 - 400)};
    };
    // Waits until the move has taken effect, before comparing the model's frame.
    ASSERT_TRUE(waitUntil([&] { return widget->geometry().x() != screen.x() + 150; }));
    ASSERT_TRUE(waitUntil([&] { return window->frame().origin == movedTo(); }));
    EXPECT_EQ(window->frame().size, (Size{500, 400}));
}

// Frames the model sets, as a document restores its own at unlock, land on the screen with
// the title bar reachable; the user's own moves are left to the window manager.
TEST_F(WindowWidgetTest, FramesTheModelSetsStayWhereTheUserCanReachThem) {
    const Rect first{100, 200, 400, 300};
    const auto window = shownWindow(content, first);
    window->setMinSize({300, 200});
    gui::WindowWidget* widget = widgetOf(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    const QRect available = widget->screen()->availableGeometry();
    const gui::ScreenMapping mapping;
    // Measured as in the previous test, for the mapping used below.
    const int menuBar = widget->geometry().height() - (300 - 22);
    // The widget must lie within the available area, with 22 pixels of room above it, and the
    // model's frame must equal the shown geometry mapped back.
    const auto onScreen = [&] {
        const QRect shown = widget->geometry();
        return shown.top() - 22 >= available.top() && shown.left() >= available.left() &&
               shown.right() <= available.right() && shown.bottom() <= available.bottom() &&
               mapping.toModel(shown, menuBar) == window->frame();
    };

    // A NaN origin is one of the frames the widget must keep on screen.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        Rect frame;
    } cases[] = {
        {"from a larger screen", {60, 40, 1500, 920}}, {"far to the left", {-3000, 100, 400, 300}},
        {"above the top", {100, 5000, 400, 300}},      {"an absurd width", {100, 100, 1e9, 300}},
        {"not a number", {nan, nan, 400, 300}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each frame is set on the same window, one after another, so every case starts from where
        // the previous one left it.
        window->setFrame(row.frame, true, true);
        EXPECT_TRUE(onScreen());
    }
    EXPECT_EQ(window->frame(), first) << "the window's first frame stands in for a wrong one";

    // A move by the user, 150 pixels past the left edge, is kept.
    widget->move(available.left() - 150, widget->y());
    // The model's frame follows the move, off screen included, and the widget is not pulled back.
    ASSERT_TRUE(waitUntil([&] { return window->frame().minX() < 0; }));
    EXPECT_EQ(widget->x(), available.left() - 150);
}

// Builds each item with the same label, tool tip and action, whatever the identifier. The target
// is held weakly, and lock() gives an empty pointer once the target is gone.
class LockToolbar : public ToolbarDelegate {
public:
    std::shared_ptr<ToolbarItem> toolbar(Toolbar&, const String& identifier, bool) override {
        auto item = std::make_shared<ToolbarItem>(identifier);
        item->setLabel(u"Lock");
        item->setToolTip(u"Lock the document");
        item->setAction(u"unlock:");
        item->setTarget(target.lock());
        return item;
    }
    // The single default identifier gives the toolbar its one item.
    std::vector<String> toolbarDefaultItemIdentifiers(Toolbar&) override { return {u"Lock"}; }
    std::vector<String> toolbarAllowedItemIdentifiers(Toolbar&) override { return {u"Lock"}; }
    std::weak_ptr<Responder> target;
};

TEST_F(WindowWidgetTest, ToolbarItemsClickThroughTheModelAndHideWithIt) {
    const auto window = shownWindow(content, {100, 100, 400, 300});
    const auto delegate = std::make_shared<LockToolbar>();
    delegate->target = target;
    const auto toolbar = std::make_shared<Toolbar>(u"DocumentToolbar");
    toolbar->setDelegate(delegate);
    window->setToolbar(toolbar);
    gui::WindowWidget* widget = widgetOf(*window);
    auto* bar = widget->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    // One QAction for the one item.
    ASSERT_EQ(bar->actions().size(), 1);
    QAction* lock = bar->actions()[0];
    EXPECT_EQ(lock->text(), "Lock");
    EXPECT_EQ(lock->toolTip(), "Lock the document");
    // The window grew by the toolbar; its content keeps the model's size.
    EXPECT_EQ(widget->centralWidget()->height(),
              static_cast<int>(window->contentRectForFrameRect(window->frame()).height()));

    lock->trigger();
    ASSERT_EQ(target->calls.size(), 1u);
    // The sender recorded is the model's toolbar item, not the QAction.
    EXPECT_EQ(target->calls[0].second, toolbar->items()[0].get());

    toolbar->items()[0]->setEnabled(false);
    // Disabling the model item disables its QAction, and hiding the model toolbar hides the
    // QToolBar.
    EXPECT_FALSE(lock->isEnabled());
    toolbar->setVisible(false);
    EXPECT_FALSE(bar->isVisible());
}

class RefusingDelegate : public WindowDelegate {
public:
    // Answers with `allow`, which starts false, so a close is refused until the test sets it.
    bool windowShouldClose(Window&) override { return allow; }
    bool allow = false;
};

TEST_F(WindowWidgetTest, CloseButtonAndActivationAskTheModel) {
    const auto first = shownWindow(content, {50, 300, 300, 200});
    const auto second = shownWindow(std::make_shared<View>(), {400, 300, 300, 200});
    gui::WindowWidget* firstWidget = widgetOf(*first);
    gui::WindowWidget* secondWidget = widgetOf(*second);
    // The window shown last becomes active and is the application's key window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(secondWidget));
    EXPECT_TRUE(app->isActive());
    EXPECT_EQ(app->keyWindow(), second);

    // The user brings the first window to the front.
    firstWidget->activateWindow();
    // Activating the first widget in Qt makes its window the key window in the model.
    ASSERT_TRUE(waitUntil([&] { return app->keyWindow() == first; }));

    const auto delegate = std::make_shared<RefusingDelegate>();
    first->setDelegate(delegate);
    firstWidget->close();
    // The close was refused, so both the model window and its widget stay visible.
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(firstWidget->isVisible());

    delegate->allow = true;
    firstWidget->close();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(firstWidget->isVisible());
    // The widget is released later, not at once.
    ASSERT_TRUE(waitUntil([&] { return widgetOf(*first) == nullptr; }));
    // The closed window leaves the application's window list.
    EXPECT_EQ(app->windows(), std::vector<std::shared_ptr<Window>>{second});
}

// Keeps its object's deferred deletion from running, as when the renderer goes first.
class DeferredDeleteHolder : public QObject {
public:
    // Returns true for DeferredDelete events, swallowing them, so the watched object's deleteLater
    // never runs.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::DeferredDelete;
    }
};

// The widget of a closed window is deleted later; it shares the renderer's state, so it
// must not outlive the renderer and take a late activation after it.
TEST_F(WindowWidgetTest, AClosedWindowsWidgetGoesWithTheRenderer) {
    const auto window = shownWindow(content);
    // A QPointer becomes null when the widget is deleted by any route.
    const QPointer<gui::WindowWidget> widget = widgetOf(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    DeferredDeleteHolder holder;
    widget->installEventFilter(&holder);
    window->close();
    ASSERT_TRUE(waitUntil([&] { return widgetOf(*window) == nullptr; }));
    // The model has dropped the widget, but the held-back deferred delete keeps the widget alive.
    ASSERT_FALSE(widget.isNull());

    // Resetting the renderer must delete the widget directly, since its deferred deletion can no
    // longer run.
    renderer.reset();
    EXPECT_TRUE(widget.isNull());
}

} // namespace
