/*
 * Wraps the model's application in a Qt Widgets program. The constructor makes every member of
 * Parts at once, sets the model's application as the shared one, names the program, gives it its
 * icon, and only then makes the renderer. run finishes the launching and ends Qt's event loop once
 * the model stops running. It then publishes the program on the session bus, performs a
 * command-line request that is not for files, and enters the loop; runApplication makes one
 * program and runs it.
 */
#include "gui/GuiApplication.h"

#include "gui/ApplicationRenderer.h"
#include "gui/DesktopRequestPerformer.h"
#include "gui/QtRunLoop.h"
#include "gui/QtString.h"
#include "gui/SessionBusService.h"
#include "gui/SessionEnd.h"
#include "platform/base/ScopedMainRunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bundle.h"

#include <QApplication>
#include <QIcon>
#include <iostream>

namespace gui {

// In the order they are made; they go in the reverse one, the Qt application last.
struct GuiApplication::Parts {
    // QApplication keeps the count it is given by reference, so it gets the member, which is
    // declared before it and so is made first and gone last.
    Parts(int arguments, char** argv, std::shared_ptr<platform::Application> model)
        : argc(arguments), qt(argc, argv), application(std::move(model)) {}

    int argc;
    QApplication qt;
    QtRunLoop loop;
    // Installs the loop as the main run loop while it lasts; being declared after the loop, it
    // goes before it.
    platform::ScopedMainRunLoop installed{loop};
    std::shared_ptr<platform::Application> application;
    std::unique_ptr<ApplicationRenderer> renderer;
    platform::Observation runningChanged;
    std::optional<platform::DesktopRequest> request;
    // Declared after application, so it is made with the model already moved in.
    DesktopRequestPerformer performer{application};
    SessionBusService bus{application, performer};
    SessionEnd sessionEnd{application};
};

GuiApplication::GuiApplication(int argc, char** argv,
                               std::shared_ptr<platform::Application> application,
                               std::optional<platform::DesktopRequest> request)
    : parts_(std::make_unique<Parts>(argc, argv, std::move(application))) {
    parts_->request = std::move(request);
    platform::Application::setSharedApplication(parts_->application);
    // The model decides when the program ends, not its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setApplicationDisplayName(toQString(parts_->application->displayName()));
    // The desktop ties the windows to the installed entry by this ID; the icon theme has the
    // icon only where the prefix is among the data folders, the resources always.
    const platform::String appId = u"example.sealscribe.Sealscribe";
    QGuiApplication::setDesktopFileName(toQString(appId));
    // Without the resource the fallback is an empty icon, and only the theme can give one.
    const auto iconFile = platform::Bundle::mainBundle()->pathForResource(appId, u"svg");
    QApplication::setWindowIcon(
        QIcon::fromTheme(toQString(appId), iconFile ? QIcon(toQString(*iconFile)) : QIcon()));
    parts_->renderer = std::make_unique<ApplicationRenderer>(parts_->application);
}

GuiApplication::~GuiApplication() = default;

int GuiApplication::run() {
    auto& application = *parts_->application;
    application.finishLaunching();
    // A launch that already stopped the model never enters Qt's loop and answers 0.
    if (!application.isRunning())
        return 0;
    parts_->runningChanged = application.runningProperty().observe([&application] {
        if (!application.isRunning())
            QCoreApplication::exit(0);
    });
    (void)parts_->bus.publish();
    // Files to open are left to the launch itself.
    if (parts_->request && parts_->request->kind != platform::DesktopRequest::Kind::openFiles)
        parts_->performer.perform(
            std::move(*parts_->request), [](const std::optional<platform::String>& failure) {
                if (failure)
                    std::cerr << "sealscribe: " << platform::toUtf8Lossy(*failure) << "\n";
            });
    return QApplication::exec();
}

int runApplication(int argc, char** argv, const std::shared_ptr<platform::Application>& application,
                   std::optional<platform::DesktopRequest> request) {
    GuiApplication program(argc, argv, application, std::move(request));
    return program.run();
}

} // namespace gui
