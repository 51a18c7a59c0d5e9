/*
 * Sets up the application delegate's shared behaviour. On construction it registers its bindable
 * properties, its interface outlets and every named action that the menus and preferences send,
 * and several action names share one handler. Before launching finishes,
 * adjustBeforeFinishingLaunching adds the Software Update item, keeps the preferences window out
 * of the Windows menu and starts following document saves. After launching,
 * executeDocumentStartupAsInPref carries out the start-up choice stored under "StartupActionTag".
 * The remaining methods handle actions: opening the preferences (optionally at a toolbar tab), the
 * about alert, the update check, support links passed to LWAppSupportUtility and the bundled user
 * guide.
 */
#include "app/shell/LWAppDelegateBase.h"

#include "app/shell/LWPrefToolbarDelegate.h"
#include "app/utilities/LWAppSupportUtility.h"
#include "app/utilities/LWValueNotEqualToRef.h"
#include "platform/base/Timer.h"
#include "platform/base/UserDefaultsController.h"
#include "platform/system/Workspace.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserInterfaceItem.h"
#include "platform/ui/ValueTransformer.h"
#include "platform/ui/Window.h"
#include "update/LWPhoneHome.h"

using platform::String;

namespace {

// The action registration and the inserted menu item both use this one selector, so the item
// always reaches checkForLastReleaseAvailable.
constexpr const char16_t* checkForUpdateAction = u"checkForLastReleaseAvailable:";

} // namespace

// Each property registers itself with this object under its key, so bindings can observe it; the
// release string is computed once, here.
LWAppDelegateBase::LWAppDelegateBase()
    : appName_(*this, u"appName", LWAppSupportUtility::applicationName),
      vendorName_(*this, u"vendorName", u"Marrowfield Labs - Drovak"),
      releaseString_(
          *this, u"releaseString",
          LWAppSupportUtility::calcReleaseString(LWAppSupportUtility::applicationRelease)) {
    // Outlets are filled when the interface loads. prefWindow_ is a weak pointer, so prefWindow()
    // can give null and every caller checks it.
    exposeOutlet(u"myHelpMenu", myHelpMenu_);
    exposeOutlet(u"prefWindow", prefWindow_);
    exposeActions();
    // Registers a process-wide transformer under "valueNot0", built as LWValueNotEqualToRef with
    // 0, for use by the interface's bindings.
    platform::ValueTransformer::setValueTransformer(std::make_shared<LWValueNotEqualToRef>(0),
                                                    u"valueNot0");
}

void LWAppDelegateBase::exposeActions() {
    // Handlers that need this object go through lambdas capturing this; the static ones are
    // registered directly.
    exposeAction(checkForUpdateAction,
                 [this](const Sender& sender) { checkForLastReleaseAvailable(sender); });
    exposeAction(u"openPreferences:", [this](const Sender& sender) { openPreferences(sender); });
    exposeAction(u"openPreferencesAtSenderTagTab:",
                 [this](const Sender& sender) { openPreferencesAtSenderTagTab(sender); });
    exposeAction(u"orderFrontStandardAboutPanel:",
                 [this](const Sender& sender) { orderFrontStandardAboutPanel(sender); });
    // Pairs such as visitUs:/webSite: and emailUs:/emailSupport: map two selector names to one
    // handler, so an interface item sending either name works.
    exposeAction(u"visitUs:", visitUs);
    exposeAction(u"webSite:", visitUs);
    exposeAction(u"visitAppUrl:", visitAppUrl);
    exposeAction(u"twitter:", twitter);
    exposeAction(u"visitTwitter:", twitter);
    exposeAction(u"emailUs:", emailUs);
    exposeAction(u"emailSupport:", emailUs);
    exposeAction(u"openUserGuide:", [this](const Sender& sender) { openUserGuide(sender); });
    exposeAction(u"openAppStorePage:", openAppStorePage);
    exposeAction(u"openAppStoreList:", openAppStoreList);
    exposeAction(u"appendMasHelp:", appendMasHelp);
    // The start-up document's actions are registered in their own file but in the same call, so
    // they exist as soon as the delegate is constructed.
    exposeStartupDocumentActions();
}

// The launch -------------------------------------------------------------------------------

void LWAppDelegateBase::adjustBeforeFinishingLaunching() {
    // The application menu is the submenu of the main menu's first item; when either is missing,
    // no update item is added.
    const auto application = platform::Application::sharedApplication();
    const auto mainMenu = application->mainMenu();
    const auto first = mainMenu ? mainMenu->itemAtIndex(0) : nullptr;
    if (const auto applicationMenu = first ? first->submenu() : nullptr) {
        // The item goes at index 1, just below the menu's first entry. Its target is this
        // delegate, which therefore must already be owned by a shared_ptr.
        auto item =
            std::make_shared<platform::MenuItem>(softwareUpdateTitle, checkForUpdateAction, u"");
        item->setTarget(std::static_pointer_cast<Responder>(shared_from_this()));
        applicationMenu->insertItem(item, 1);
    }
    if (const auto window = prefWindow())
        window->setExcludedFromWindowsMenu(true);
    // Save tracking starts before any document opens, so the first save already updates a stale
    // start-up bookmark.
    followStartupDocumentWrites();
}

bool LWAppDelegateBase::applicationShouldOpenUntitledFile(platform::Application&) {
    const auto values = platform::UserDefaultsController::sharedUserDefaultsController()->values();
    // Only tag 0 (a new document) lets the system open an untitled file at launch. Every other tag
    // leaves the start-up to executeDocumentStartupAsInPref.
    return values->valueForKey(u"StartupActionTag").intValue() == 0;
}

void LWAppDelegateBase::executeDocumentStartupAsInPref(const Sender&) {
    const auto values = platform::UserDefaultsController::sharedUserDefaultsController()->values();
    const auto self = std::static_pointer_cast<LWAppDelegateBase>(shared_from_this());
    // Schedules a one-shot timer that calls the given member on the delegate after
    // startupActionDelay (1.0 second). Capturing self keeps the delegate alive until the timer
    // fires, and the delegate is also passed as sender.
    const auto later = [self](void (LWAppDelegateBase::*action)(const Sender&)) {
        (void)platform::Timer::scheduledTimerWithTimeInterval(
            startupActionDelay, false, [self, action](platform::Timer&) { (*self.*action)(self); });
    };
    const auto controller = platform::DocumentController::sharedDocumentController();
    switch (values->valueForKey(u"StartupActionTag").intValue()) {
    // Tags 0 and 1 wait so that documents opened during launch, for example from the Finder, are
    // counted before deciding to show a new document or the open panel.
    case 0:
        later(&LWAppDelegateBase::newDocIfNoDocOpened);
        return;
    case 1:
        later(&LWAppDelegateBase::openDialogIfNoDocOpened);
        return;
    // Tag 2 shows the open panel at once, whether or not a document is open.
    case 2:
        controller->openDocument(self);
        return;
    case 3:
        // When usingAServices_ is set, tag 3 falls through to the untitled-document fallback
        // rather than the start-up document. A failed start-up document reports itself and does
        // not reach the fallback.
        if (usingAServices_)
            break;
        openStartupDocument();
        return;
    default:
        break;
    }
    // Nothing else comes; a program left without a window could not be seen or quit.
    controller->openUntitledDocumentIfNothingIsShown(*platform::Application::sharedApplication());
}

void LWAppDelegateBase::newDocIfNoDocOpened(const Sender&) {
    const auto controller = platform::DocumentController::sharedDocumentController();
    // documentIsOpening covers an opening that has begun but has not yet added its document to the
    // controller's list.
    if (controller->documents().empty() && !documentIsOpening())
        controller->newDocument(shared_from_this());
}

void LWAppDelegateBase::openDialogIfNoDocOpened(const Sender&) {
    const auto controller = platform::DocumentController::sharedDocumentController();
    if (controller->documents().empty() && !documentIsOpening())
        controller->openDocument(shared_from_this());
}

// The actions -------------------------------------------------------------------------------

void LWAppDelegateBase::checkForLastReleaseAvailable(const Sender&) {
    LWPhoneHome::sharedPhoneHome()->checkForLastReleaseAvailableWithNotify(shared_from_this());
}

void LWAppDelegateBase::openPreferences(const Sender&) {
    bringPreferencesToFront(true);
}

void LWAppDelegateBase::openPreferencesAtSenderTagTab(const Sender& sender) {
    const auto* item = dynamic_cast<const platform::UserInterfaceItem*>(sender.get());
    // A sender that is not a UserInterfaceItem, or no sender at all, opens tab 0; a tag of 2 opens
    // the panel with index 2.
    openPreferencesAtTab(item ? static_cast<std::int32_t>(item->tag()) : 0);
}

void LWAppDelegateBase::openPreferencesAtTab(std::int32_t index) {
    // Passes false because the window was already excluded from the Windows menu before launching
    // finished.
    bringPreferencesToFront(false);
    const auto window = prefWindow();
    const auto toolbar = window ? window->toolbar() : nullptr;
    // Only an LWPrefToolbarDelegate can switch panels; with any other toolbar delegate, the window
    // shows whichever tab it last had.
    if (const auto delegate = std::dynamic_pointer_cast<LWPrefToolbarDelegate>(
            toolbar ? toolbar->delegate() : nullptr))
        delegate->SetPanelTab(index);
}

// A window already on screen keeps the place the user gave it.
void LWAppDelegateBase::bringPreferencesToFront(bool excludeFromWindowsMenu) {
    const auto window = prefWindow();
    if (!window)
        return;
    if (!window->isVisible())
        window->center();
    if (excludeFromWindowsMenu)
        window->setExcludedFromWindowsMenu(true);
    window->makeKeyAndOrderFront(shared_from_this());
}

void LWAppDelegateBase::orderFrontStandardAboutPanel(const Sender&) {
    auto alert = std::make_shared<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::Informational);
    alert->setMessageText(appName());
    // With release string "1.4", the text reads "Version 1.4", then a line break, then the vendor
    // name.
    alert->setInformativeText(u"Version " + releaseString() + u"\n" + vendorName());
    alert->addButtonWithTitle(u"OK");
    (void)alert->runModal();
}

void LWAppDelegateBase::visitUs(const Sender& sender) {
    LWAppSupportUtility::visitUs(sender);
}

void LWAppDelegateBase::visitAppUrl(const Sender& sender) {
    LWAppSupportUtility::visitAppUrl(sender);
}

void LWAppDelegateBase::twitter(const Sender& sender) {
    LWAppSupportUtility::visitTwitter(sender);
}

void LWAppDelegateBase::emailUs(const Sender& sender) {
    LWAppSupportUtility::emailUs(sender);
}

// A missing guide opens nothing and tells nothing.
void LWAppDelegateBase::openUserGuide(const Sender&) {
    if (const auto path =
            platform::Bundle::mainBundle()->pathForResource(getUserGuideName(), u"pdf"))
        (void)platform::Workspace::sharedWorkspace()->openFile(*path);
}

String LWAppDelegateBase::getUserGuideName() {
    // With application name "Foo" this gives "Foo User Guide", which openUserGuide looks up as
    // "Foo User Guide.pdf" in the main bundle.
    return String(LWAppSupportUtility::applicationName) + u" User Guide";
}

String LWAppDelegateBase::getAppStantment() {
    return u"The encryption visual editor for Mac";
}
