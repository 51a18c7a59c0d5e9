/*
 * Builds and wires up the shared application before a front end runs it, then opens the files
 * named on the command line once it launches. prepare registers value transformers, interface
 * builders and the document type, connects the shared document controller, loads the main menu and
 * preferences interfaces and watches for the application to stop running. launch is reached only
 * through the launch hook that prepare installs, so the controller and menus already exist when it
 * runs.
 */
#include "interface/ApplicationMain.h"

#include "app/utilities/LWValueTransformerClasses.h"
#include "document/MyDocument.h"
#include "document/MyScriptDecryptDoc.h"
#include "interface/MainMenuInterface.h"
#include "interface/MyDocumentInterface.h"
#include "interface/PreferencesInterface.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandLine.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/InterfaceRegistry.h"
#include "platform/ui/LoadedInterface.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

ApplicationMain::ApplicationMain(FrontEnd frontEnd) : frontEnd_(std::move(frontEnd)) {}

int ApplicationMain::run(int argc, char** argv) {
    // The front end receives application_, which stays null until prepare sets it, so this order
    // is required.
    prepare(argc, argv);
    return frontEnd_(argc, argv, application_);
}

void ApplicationMain::prepare(int argc, char** argv) {
    application_ = std::make_shared<platform::Application>();
    application_->setDisplayName(u"Sealscribe");
    // As Linux desktop programs do.
    application_->setTerminatesAfterLastWindowClosed(true);
    platform::Application::setSharedApplication(application_);

    // Before any binding names one.
    LWValueTransformerClasses::registerAll();
    // Each builder is registered under its interface's name before loadNibNamed below asks for
    // that name.
    const auto registry = platform::InterfaceRegistry::sharedRegistry();
    MainMenuInterface::registerIn(*registry);
    MyDocumentInterface::registerIn(*registry);
    PreferencesInterface::registerIn(*registry);
    MyScriptDecryptDoc::registerCommand();

    controller_ = platform::DocumentController::sharedDocumentController();
    MyDocument::registerDocumentType(*controller_);
    controller_->connectToApplication(application_);
    // The hook captures this and argv, so this object and the argument array must still exist when
    // the application launches.
    application_->setLaunchHook([this, argc, argv] { launch(argc, argv); });

    // "MainMenu" makes the application's delegate, whose outlets "Preferences" fills.
    mainMenu_ = platform::InterfaceLoader::loadNibNamed(MainMenuInterface::name, application_);
    // A failed load leaves the application without a main menu instead of stopping start-up.
    if (mainMenu_)
        application_->setMainMenu(MainMenuInterface::mainMenuOf(*mainMenu_));
    preferences_ =
        platform::InterfaceLoader::loadNibNamed(PreferencesInterface::name, application_);

    // A change made just before quitting is still waiting for its delayed write.
    stopped_ = application_->runningProperty().observe([weak = std::weak_ptr(application_)] {
        const auto application = weak.lock();
        // Only the change to not running writes the defaults, and only while the application still
        // exists; the result of the write is ignored.
        if (application && !application->isRunning())
            (void)platform::UserDefaults::standardUserDefaults()->synchronize();
    });
}

// The front end may have taken its own options out of argv, ending it early with a null.
void ApplicationMain::launch(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc && argv[i]; ++i)
        arguments.emplace_back(argv[i]);
    const auto request = platform::CommandLine::parse(arguments);
    // The front end performs any other request once launched; it makes its own document.
    if (request && request->kind != platform::DesktopRequest::Kind::openFiles)
        return;
    std::vector<platform::URL> urls;
    // With no request the loop runs over an empty list and falls through to an untitled document.
    for (const auto& file : request ? request->paths : std::vector<platform::String>()) {
        std::error_code error;
        // Relative paths resolve against the current directory; a failure is reported through
        // error, not thrown.
        const auto path = std::filesystem::absolute(platform::toUtf8Lossy(file), error);
        const auto utf16 = platform::fromUtf8(path.string());
        auto url = utf16 ? platform::URL::fileURLWithPath(*utf16) : std::nullopt;
        if (error || !url) {
            std::cerr << "sealscribe: cannot open " << platform::toUtf8Lossy(file) << "\n";
            continue;
        }
        urls.push_back(std::move(*url));
    }
    // Paths that all fail also leave urls empty, so two unreadable names still end in one untitled
    // document.
    if (urls.empty())
        controller_->openUntitledDocumentAtLaunch(*application_);
    else
        controller_->openDocumentsWithContentsOfURLs(urls, true);
}
