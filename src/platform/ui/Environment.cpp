/*
 * Builds the environment either on its own lower-layer parts (Below) or, through the Fallback
 * constructor, on none, in which case each layer accessor returns that layer's current
 * environment. The public constructors route the base part's failure reports to the interface
 * registry's message sink. The destructor unhooks that route before it clears the shared slots in
 * a fixed order.
 */
#include "platform/ui/Environment.h"

#include "platform/ui/Application.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/InterfaceRegistry.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ServicesRegistry.h"
#include "platform/ui/SharedFontManager.h"

namespace platform {

// Holds one environment of each lower layer; only the base part is given the settings folder, and
// the others are built by default.
struct Environment::Below {
    Below() = default;
    explicit Below(std::filesystem::path settingsFolder) : base(std::move(settingsFolder)) {}

    BaseEnvironment base;
    SecurityEnvironment security;
    SystemEnvironment system;
    TextEnvironment text;
};

Environment::Environment() : Environment(std::make_unique<Below>()) {}

Environment::Environment(std::filesystem::path settingsFolder)
    : Environment(std::make_unique<Below>(std::move(settingsFolder))) {}

Environment::Environment(std::unique_ptr<Below> below) : below_(std::move(below)) {
    // The registry and its sink are looked up on each report rather than captured, so a sink set
    // later, or a registry made afresh, is still reached; nothing is sent when no sink is set.
    below_->base.failureReporter = [](const String& message) {
        if (const auto& sink = InterfaceRegistry::sharedRegistry()->messageSink())
            sink(message);
    };
}

Environment::Environment(Fallback fallback) : EnvironmentPart(fallback) {}

// The panels, which follow the application's windows, and the documents go before the
// application and the registry their windows came from; an object that ends may still ask
// for a shared one, which the members then end.
Environment::~Environment() {
    // Cleared first, so that reports made while the slots end do not reach for an interface
    // registry that is being cleared; a fallback environment has no Below to clear.
    if (below_)
        below_->base.failureReporter = nullptr;
    fontPanel.set(nullptr);
    colorPanel.set(nullptr);
    documentController.set(nullptr);
    application.set(nullptr);
    interfaceRegistry.set(nullptr);
    fontManager.set(nullptr);
    generalPasteboard.set(nullptr);
    printPresenter = nullptr;
    pageLayoutPresenter = nullptr;
    sharedPrintInfo.set(nullptr);
}

// A fallback environment has no Below, so each accessor defers to that layer's current
// environment.
BaseEnvironment& Environment::base() {
    return below_ ? below_->base : BaseEnvironment::current();
}

SecurityEnvironment& Environment::security() {
    return below_ ? below_->security : SecurityEnvironment::current();
}

SystemEnvironment& Environment::system() {
    return below_ ? below_->system : SystemEnvironment::current();
}

TextEnvironment& Environment::text() {
    return below_ ? below_->text : TextEnvironment::current();
}

} // namespace platform
