/*
 * A QMainWindow that shows a model window. The constructor builds the size grip, sheets, menu bar,
 * toolbar and content, installs a frame constraint that keeps frames on a screen, and then
 * observes each window property, re-rendering the part it drives. showingModel_ marks geometry and
 * state changes that come from the model, so the event handlers do not report them back as the
 * user's. A user's move, resize, minimize or close goes to the model as a user call, and the
 * model's resulting frame is then shown again. ScreenMapping converts between model frames and Qt
 * geometry, allowing for the menu bar's height.
 */
#include "gui/WindowWidget.h"

#include "gui/ActivationGuard.h"
#include "gui/MenuBarBinding.h"
#include "gui/QtString.h"
#include "gui/SheetBinding.h"
#include "gui/ToolbarBinding.h"
#include "gui/ViewBinding.h"
#include "gui/ViewFactory.h"
#include "platform/ui/Application.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSizeGrip>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <limits>

namespace gui {
namespace {

// Qt's largest widget size.
constexpr int largestSize = 16'777'215;

// Example: -3 gives 0, 1e9 gives 16777215, and 99.5 rounds to 100.
int bounded(double size) {
    return static_cast<int>(std::lround(std::clamp(size, 0.0, static_cast<double>(largestSize))));
}

} // namespace

WindowWidget::WindowWidget(std::shared_ptr<platform::Window> window,
                           std::shared_ptr<platform::Application> application,
                           ScreenMapping mapping, ActivationGuard& activation)
    : window_(std::move(window)), application_(std::move(application)), mapping_(mapping),
      defaultFrame_(window_->frame()), activation_(activation) {
    // The sheets and the menu bar exist before showFrame places a sheet and before the size limits
    // read the menu bar's height. The menu bar's callback re-derives the limits, the placement on
    // screen and the frame. The widget is shown last, once its geometry is set.
    sizeGrip_ = new QSizeGrip(this);
    sheets_ = new SheetBinding(window_, this);
    auto* bar = new QMenuBar(this);
    setMenuBar(bar);
    menuBar_ = new MenuBarBinding(application_, bar, [this] {
        showSizeLimits();
        keepOnScreen();
        showFrame();
    });
    showTitle();
    showToolbar();
    showContentView();
    showSizeLimits();
    showResizeIndicator();
    window_->setFrameConstraint(
        [this](const platform::Rect& frame) { return keptOnScreen(frame); });
    showFrame();
    observeWindow();
    showVisible();
}

WindowWidget::~WindowWidget() {
    // The constraint captures `this`, so it is removed before the widget is destroyed.
    window_->setFrameConstraint({});
}

void WindowWidget::observeWindow() {
    const auto watch = [this](const platform::PropertyBase& property,
                              void (WindowWidget::*shower)()) {
        // Each observation calls its member function on this widget.
        observations_.push_back(property.observe([this, shower] { (this->*shower)(); }));
    };
    const platform::Window& window = *window_;
    watch(window.frameProperty(), &WindowWidget::showFrame);
    watch(window.minSizeProperty(), &WindowWidget::showSizeLimits);
    watch(window.maxSizeProperty(), &WindowWidget::showSizeLimits);
    watch(window.showsResizeIndicatorProperty(), &WindowWidget::showResizeIndicator);
    watch(window.visibleProperty(), &WindowWidget::showVisible);
    watch(window.keyWindowProperty(), &WindowWidget::showKey);
    watch(window.toolbarProperty(), &WindowWidget::showToolbar);
    watch(window.contentViewProperty(), &WindowWidget::showContentView);
    watch(window.firstResponderProperty(), &WindowWidget::showFirstResponder);
    watch(window.titleProperty(), &WindowWidget::showTitle);
    watch(window.documentEditedProperty(), &WindowWidget::showTitle);
    watch(window.miniaturizedProperty(), &WindowWidget::showMiniaturized);
    watch(window.attachedSheetProperty(), &WindowWidget::refocusAfterSheet);
}

// Qt shows the edited mark where the title holds its placeholder.
void WindowWidget::showTitle() {
    // Qt shows the modified mark in place of "[*]" while windowModified is set.
    setWindowTitle(toQString(window_->title()) + QStringLiteral("[*]"));
    setWindowModified(window_->isDocumentEdited());
}

void WindowWidget::showMiniaturized() {
    // Nothing happens when Qt's state already matches the model. A hidden window is not shown
    // normal again.
    if (window_->isMiniaturized() == isMinimized())
        return;
    showingModel_ = true;
    if (window_->isMiniaturized())
        showMinimized();
    else if (window_->isVisible())
        showNormal();
    showingModel_ = false;
}

// Once a sheet has gone, the focus returns to the window's first responder, after Qt has
// given it back to the widget that had it.
void WindowWidget::refocusAfterSheet() {
    if (window_->attachedSheet())
        return;
    // The focus is set on the next pass of the event loop. The check runs again because a new
    // sheet may have attached in the meantime.
    QTimer::singleShot(0, this, [this] {
        if (!window_->attachedSheet())
            focusFirstResponder();
    });
}

int WindowWidget::menuBarHeight() const {
    // Without a menu bar binding, the height counts as 0.
    return menuBar_ ? menuBar_->height() : 0;
}

platform::Rect WindowWidget::keptOnScreen(const platform::Rect& frame) const {
    const QScreen* screen = screenFor(frame);
    if (!screen)
        return frame;
    // The constraint weighs the screen's available area, the menu bar, the window's first frame
    // and its minimum size.
    return mapping_.constrained(
        frame, {screen->availableGeometry(), menuBarHeight(), defaultFrame_, window_->minSize()});
}

// The one its title bar lands on, else the one the window is on.
const QScreen* WindowWidget::screenFor(const platform::Rect& frame) const {
    // An absurd frame skips the lookup. The probe is the top centre of the Qt rectangle, which is
    // where the title bar is.
    if (!ScreenMapping::isAbsurd(frame)) {
        const QRect shown = mapping_.toQt(frame, 0);
        if (const QScreen* landing = QGuiApplication::screenAt({shown.center().x(), shown.y()}))
            return landing;
    }
    if (const QScreen* own = screen())
        return own;
    return QGuiApplication::primaryScreen();
}

// The menu bar's height counts against the screen's.
void WindowWidget::keepOnScreen() {
    const platform::Rect frame = window_->frame();
    // The frame is set only when the constraint would change it.
    if (keptOnScreen(frame) != frame)
        window_->setFrame(frame, true, false);
}

void WindowWidget::showFrame() {
    const QRect geometry = mapping_.toQt(window_->frame(), menuBarHeight());
    // An unchanged geometry is not set again, so no move or resize events follow.
    if (geometry == this->geometry())
        return;
    showingModel_ = true;
    setGeometry(geometry);
    showingModel_ = false;
    placeSheet();
}

// The limits bound the frame, title bar included; the widget has the menu bar besides.
void WindowWidget::showSizeLimits() {
    // Example: a menu bar of 24 and a title bar of 22 give extra 2, so a minimum of 300×200
    // becomes 300×202. The maximum is never below the minimum, because each side takes the larger
    // of the two.
    const int extra = menuBarHeight() - static_cast<int>(platform::Window::titleBarHeight);
    const platform::Size min = window_->minSize();
    const platform::Size max = window_->maxSize();
    showingModel_ = true;
    setMinimumSize(bounded(min.width), bounded(min.height + extra));
    setMaximumSize(bounded(std::max(min.width, max.width)),
                   bounded(std::max(min.height, max.height) + extra));
    showingModel_ = false;
    showResizeIndicator();
}

// A window whose minimum and maximum sizes are equal cannot be resized at all.
void WindowWidget::showResizeIndicator() {
    // The widget's own limits are compared after bounding.
    const bool fixed = minimumSize() == maximumSize();
    sizeGrip_->setVisible(window_->showsResizeIndicator() && !fixed);
    // Raising keeps the grip above the central widget.
    sizeGrip_->raise();
}

void WindowWidget::showVisible() {
    if (window_->isVisible()) {
        show();
        showKey();
    } else {
        hide();
    }
    sheets_->refresh();
    placeSheet();
}

void WindowWidget::showKey() {
    // The window is activated only when the model says it is key, it is visible and it is not
    // already active.
    if (window_->isKeyWindow() && isVisible() && !isActiveWindow())
        activation_.activate(this);
}

void WindowWidget::showToolbar() {
    // The ToolbarBinding's parent is the old bar, so the binding goes with it.
    if (toolbar_) {
        removeToolBar(toolbar_);
        toolbar_->deleteLater();
        toolbar_ = nullptr;
    }
    if (const auto toolbar = window_->toolbar()) {
        toolbar_ = new QToolBar(this);
        addToolBar(Qt::TopToolBarArea, toolbar_);
        new ToolbarBinding(toolbar, toolbar_);
    }
}

void WindowWidget::showContentView() {
    const auto view = window_->contentView();
    // Without a content view, an empty widget is used, so there is always a central widget.
    QWidget* content = view ? ViewFactory::widgetFor(view, this) : new QWidget(this);
    // The old content goes later: the change may come from one of its own signals.
    if (QWidget* old = takeCentralWidget()) {
        old->hide();
        old->deleteLater();
    }
    setCentralWidget(content);
    showFirstResponder();
}

void WindowWidget::showFirstResponder() {
    if (QWidget* focus = firstResponderWidget())
        focus->setFocus(Qt::OtherFocusReason);
}

// A field that gets the focus back has its text selected, so that typing replaces it.
void WindowWidget::focusFirstResponder() {
    QWidget* focus = firstResponderWidget();
    if (!focus)
        return;
    focus->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(focus))
        field->selectAll();
}

QWidget* WindowWidget::firstResponderWidget() const {
    // The first responder's binding is searched for under the central widget; the result is null
    // when none is found.
    ViewBinding* binding = ViewBinding::find(centralWidget(), window_->firstResponder().get());
    return binding ? binding->focusWidget() : nullptr;
}

void WindowWidget::placeSheet() {
    const QWidget* content = centralWidget();
    // The sheet is placed at the top of the content, below the toolbar.
    sheets_->place(content ? content->y() : 0);
}

void WindowWidget::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only a state change the user made is reported to the model.
    if (event->type() == QEvent::WindowStateChange && !showingModel_) {
        const auto keepAlive = window_;
        window_->userSetMiniaturized(isMinimized());
    }
}

bool WindowWidget::event(QEvent* event) {
    // An activation by the user makes the model window key, unless it is hidden, already key or
    // has a sheet attached.
    if (event->type() == QEvent::WindowActivate && activation_.activatedByUser(this) &&
        window_->isVisible() && !window_->isKeyWindow() && !window_->attachedSheet())
        window_->makeKeyAndOrderFront(nullptr);
    return QMainWindow::event(event);
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    userChangedGeometry();
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The grip sits in the bottom-right corner at its size hint.
    const QSize grip = sizeGrip_->sizeHint();
    sizeGrip_->setGeometry(width() - grip.width(), height() - grip.height(), grip.width(),
                           grip.height());
    userChangedGeometry();
}

void WindowWidget::userChangedGeometry() {
    // Changes made from the model, and those of a hidden window, are not reported.
    if (showingModel_ || !isVisible())
        return;
    const platform::Rect reported = mapping_.toModel(geometry(), menuBarHeight());
    const platform::Rect frame = window_->frame();
    if (reported == frame)
        return;
    const auto keepAlive = window_;
    if (reported.size != frame.size)
        window_->userResize(reported.size);
    // Resizing keeps the top-left corner; a drag of the top or left edge moves it too.
    const platform::Rect resized = window_->frame();
    // Example: a reported minX of 100 and maxY of 700, with the bounded height at 400, send the
    // origin (100, 300), so the top edge stays at 700.
    if (reported.minX() != resized.minX() || reported.maxY() != resized.maxY())
        window_->userMove({reported.minX(), reported.maxY() - resized.height()});
    // The model's answer: a size it bounded, a position it kept.
    showFrame();
    placeSheet();
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // Ignoring the event leaves the widget open; userClose lets the model decide whether to close.
    event->ignore();
    const auto keepAlive = window_;
    window_->userClose();
}

} // namespace gui
