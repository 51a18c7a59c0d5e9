/*
 * Keeps one WindowWidget for each model window in step with the application's window list,
 * rendering again when the key window changes or a window's visibility changes. The constructor
 * connects the model to Qt: the main screen, the modal runner, the print and page layout
 * presenters (which find widgets through widgetFor), the shared workspace, a clipboard bridge and
 * the active state. The destructor removes each registration only where it still points at this
 * renderer's object. Widgets of windows that left the list are hidden and deleted later, and are
 * tracked in closing_ until Qt deletes them.
 */
#include "gui/ApplicationRenderer.h"

#include "gui/ClipboardBridge.h"
#include "gui/PageLayoutPresenter.h"
#include "gui/PrintPresenter.h"
#include "gui/QtDesktopServices.h"
#include "gui/QtModalRunner.h"
#include "gui/WindowWidget.h"
#include "platform/system/Workspace.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace gui {

ApplicationRenderer::ApplicationRenderer(std::shared_ptr<platform::Application> application)
    : application_(std::move(application)), modalRunner_(std::make_shared<QtModalRunner>()),
      workspace_(std::make_shared<platform::Workspace>(std::make_shared<QtDesktopServices>())) {
    // With no primary screen, the model's main screen is left unchanged.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        application_->setMainScreen(
            ScreenMapping::modelScreen(screen->geometry(), screen->availableGeometry()));
    application_->setModalRunner(modalRunner_);
    const auto widgets = [this](const platform::Window& window) -> QWidget* {
        return widgetFor(window);
    };
    PrintPresenter::install(widgets);
    PageLayoutPresenter::install(widgets);
    platform::Workspace::setSharedWorkspace(workspace_);
    // Parented to this, so Qt deletes the bridge together with the renderer.
    new ClipboardBridge(platform::Pasteboard::generalPasteboard(), this);
    auto* qtApplication = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    connect(qtApplication, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                application_->setActive(state == Qt::ApplicationActive);
            });
    // The initial state is set directly, because the signal reports only later changes.
    application_->setActive(QGuiApplication::applicationState() == Qt::ApplicationActive);
    // Ordering a window front makes it, or its sheet, the key window.
    keyWindowChanged_ = application_->keyWindowProperty().observe([this] { renderWindows(); });
    renderWindows();
}

ApplicationRenderer::~ApplicationRenderer() {
    keyWindowChanged_.cancel();
    // A QPointer whose widget Qt already deleted gives null, and deleting null does nothing.
    for (auto& rendered : rendered_)
        delete rendered.widget.data();
    rendered_.clear();
    for (auto& widget : closing_)
        delete widget.data();
    PrintPresenter::uninstall();
    PageLayoutPresenter::uninstall();
    // Cleared only if no other workspace has been installed in the meantime.
    if (platform::Workspace::sharedWorkspace() == workspace_)
        platform::Workspace::setSharedWorkspace(nullptr);
    if (application_->modalRunner() == modalRunner_)
        application_->setModalRunner(nullptr);
}

WindowWidget* ApplicationRenderer::widgetFor(const platform::Window& window) const {
    const auto found = std::find_if(rendered_.begin(), rendered_.end(), [&](const auto& rendered) {
        return rendered.window.get() == &window;
    });
    return found == rendered_.end() ? nullptr : found->widget.data();
}

QWidget* ApplicationRenderer::keyWindowWidget() const {
    const auto key = application_->keyWindow();
    return key ? widgetFor(*key) : nullptr;
}

void ApplicationRenderer::renderWindows() {
    const auto windows = application_->windows();
    // Drops the pointers that Qt nulled when their deferred deletion ran.
    std::erase_if(closing_, [](const QPointer<WindowWidget>& widget) { return widget.isNull(); });
    std::erase_if(rendered_, [&](Rendered& rendered) {
        // A window still in the list keeps its widget; any other window's widget is hidden at once
        // and deleted on the event loop.
        if (std::find(windows.begin(), windows.end(), rendered.window) != windows.end())
            return false;
        if (rendered.widget) {
            rendered.widget->hide();
            rendered.widget->deleteLater();
            closing_.push_back(rendered.widget);
        }
        return true;
    });
    for (const auto& window : windows) {
        // Windows that already have a widget are skipped, so each window gets exactly one.
        if (widgetFor(*window))
            continue;
        // A window that is closed leaves the application's windows after it was hidden.
        auto visibility = window->visibleProperty().observe([this] { renderWindowsLater(); });
        // The visibility observation is kept in the entry, next to the window it watches.
        rendered_.push_back({window, new WindowWidget(window, application_, mapping_, activation_),
                             std::move(visibility)});
    }
}

void ApplicationRenderer::renderWindowsLater() {
    // Coalesces the calls: any number of visibility changes before the zero-delay timer fires lead
    // to a single renderWindows.
    if (renderPending_)
        return;
    renderPending_ = true;
    QTimer::singleShot(0, this, [this] {
        renderPending_ = false;
        renderWindows();
    });
}

} // namespace gui
