/*
 * The application object keeps weak references to its windows in front-to-back order, chooses the
 * key window, and sends actions along a responder chain built from the key window, its sheet
 * parent, itself, its delegate and a final responder. Menu validation and toolbar updates run from
 * that state; toolbar updates are coalesced onto the main queue. Modal alerts and panels run
 * through an installed runner and are counted, so that modal_ covers nested sessions.
 * finishLaunching sets running_ and stopRunning clears it; terminate goes through an optional
 * review and also runs, deferred, once the last window has closed.
 */
#include "platform/ui/Application.h"

#include "platform/base/OperationQueue.h"
#include "platform/base/ProgrammingError.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/ModalPanelRunner.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/SharedFontManager.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserInterfaceValidation.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDelegate.h"

#include <algorithm>
#include <set>

namespace platform {

Application::Application() {
    // The registered lambdas capture this, so they call into this application object directly.
    exposeAction(u"terminate:", [this](const Sender& sender) { terminate(sender); });
    exposeAction(u"orderFrontColorPanel:",
                 [this](const Sender& sender) { orderFrontColorPanel(sender); });
}

Application::~Application() = default;

std::shared_ptr<Application> Application::sharedApplication() {
    // The shared application lives in the current Environment, so each environment has its own.
    return Environment::current().application.get();
}

void Application::setSharedApplication(const std::shared_ptr<Application>& application) {
    Environment::current().application.set(application);
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    // Expired windows are skipped, and the order is that of windows_, front first.
    std::vector<std::shared_ptr<Window>> live;
    for (const auto& weak : windows_)
        if (auto window = weak.lock())
            live.push_back(std::move(window));
    return live;
}

bool Application::showsWindowOrPanel() const {
    const auto shown = windows();
    // A running modal session counts as showing something even when no window is visible.
    return isRunningModal() ||
           std::ranges::any_of(shown, [](const auto& window) { return window->isVisible(); });
}

void Application::setActive(bool active) {
    // The delegate is told only when the value actually changes.
    if (!active_.change(active))
        return;
    const auto applicationDelegate = delegate();
    if (!applicationDelegate)
        return;
    if (active)
        applicationDelegate->applicationDidBecomeActive(*this);
    else
        applicationDelegate->applicationDidResignActive(*this);
}

void Application::orderFrontColorPanel(const Sender&) {
    if (SharedFontManager::sharedFontManager()->isEnabled())
        ColorPanel::sharedColorPanel()->orderFront();
}

std::optional<bool> Application::validateMenuItem(MenuItem& item) {
    if (item.action() == u"orderFrontColorPanel:")
        return SharedFontManager::sharedFontManager()->isEnabled();
    // Other actions get no answer here and are left to the rest of validation.
    return std::nullopt;
}

void Application::finishLaunching() {
    // A delegate or the hook could drop the last outside reference while launching.
    const auto keepAlive = shared_from_this();
    if (const auto applicationDelegate = delegate())
        applicationDelegate->applicationWillFinishLaunching(*this);
    // The hook runs between the delegate's two calls, before running_ is set.
    if (launchHook_)
        launchHook_();
    running_.set(true);
    if (const auto applicationDelegate = delegate())
        applicationDelegate->applicationDidFinishLaunching(*this);
}

void Application::terminate(const Sender&) {
    // While a review is pending, further requests to terminate are ignored.
    if (terminating_)
        return;
    if (!terminationReview_) {
        stopRunning();
        return;
    }
    terminating_ = true;
    const std::weak_ptr<Application> weakSelf =
        std::static_pointer_cast<Application>(shared_from_this());
    // The review answers later; weakSelf lets an application that is already gone be skipped, and
    // the terminating_ check drops an answer that terminateForSessionEnd has made void.
    terminationReview_([weakSelf](bool shouldTerminate) {
        const auto application = weakSelf.lock();
        if (!application || !application->terminating_)
            return;
        application->terminating_ = false;
        if (shouldTerminate)
            application->stopRunning();
    });
}

std::vector<String> Application::saveForSessionEnd() {
    const auto keepAlive = shared_from_this();
    return sessionEndSave_ ? sessionEndSave_() : std::vector<String>{};
}

std::vector<String> Application::terminateForSessionEnd() {
    auto unsaved = saveForSessionEnd();
    // Clearing the flag makes a pending review's later answer do nothing.
    terminating_ = false;
    stopRunning();
    return unsaved;
}

void Application::stopRunning() {
    running_.set(false);
}

bool Application::sendAction(const String& action, const std::shared_ptr<Responder>& target,
                             const Sender& sender) {
    if (action.empty())
        return false;
    // An explicit target is asked to perform without a respondsToAction check; otherwise the first
    // responder in the chain that responds is used.
    const auto receiver = target ? target : targetForAction(action);
    const bool performed = receiver && receiver->perform(action, sender);
    // A performed action may change what toolbar items allow, so they are checked again later.
    if (performed)
        setWindowsNeedUpdate();
    return performed;
}

std::shared_ptr<Responder> Application::targetForAction(const String& action) const {
    return targetForAction(action, keyWindow());
}

std::shared_ptr<Responder>
Application::targetForAction(const String& action, const std::shared_ptr<Window>& window) const {
    for (const auto& responder : responderChain(window))
        if (responder->respondsToAction(action))
            return responder;
    return nullptr;
}

std::vector<std::shared_ptr<Responder>>
Application::responderChain(const std::shared_ptr<Window>& start) const {
    std::vector<std::shared_ptr<Responder>> chain;
    // visited stops cycles and keeps each responder at its first place; a delegate shared by a
    // window and the application appears only once.
    std::set<const Responder*> visited;
    const auto follow = [&](std::shared_ptr<Responder> responder) {
        while (responder && visited.insert(responder.get()).second) {
            chain.push_back(responder);
            responder = responder->nextResponder();
        }
    };
    const auto followWindow = [&](const std::shared_ptr<Window>& window) {
        follow(window->firstResponder());
        follow(window);
        // The window's delegate joins the chain only if it is also a Responder.
        follow(std::dynamic_pointer_cast<Responder>(window->delegate()));
    };
    if (start) {
        followWindow(start);
        // For a sheet, its parent window's chain follows, so actions reach the document behind the
        // sheet.
        if (const auto parent = start->sheetParent())
            followWindow(parent);
    }
    // In a const method shared_from_this gives a pointer to const, which the chain's type does not
    // take.
    follow(std::const_pointer_cast<Responder>(
        std::static_pointer_cast<const Responder>(shared_from_this())));
    follow(std::dynamic_pointer_cast<Responder>(delegate()));
    follow(finalResponder_.lock());
    return chain;
}

void Application::validateMenu(Menu& menu) {
    if (&menu == windowsMenu_.get())
        windowsMenuItems_.refresh(menu, windows(), keyWindow());
    if (!menu.autoenablesItems())
        return;
    // Validation may change the menu; validate a snapshot of its items.
    const auto items = menu.items();
    for (const auto& item : items)
        if (!item->action().empty())
            item->setEnabled(UserInterfaceValidation::validateMenuItem(*this, *item));
}

void Application::updateWindows() {
    for (const auto& window : windows())
        if (const auto toolbar = window->toolbar())
            toolbar->validateVisibleItems();
}

void Application::setWindowsNeedUpdate() {
    // Requests are coalesced into one pending update, and without a main run loop none is
    // scheduled.
    if (windowsUpdatePending_ || !RunLoop::hasMainRunLoop())
        return;
    windowsUpdatePending_ = true;
    const std::weak_ptr<Application> weakSelf =
        std::static_pointer_cast<Application>(shared_from_this());
    OperationQueue::mainQueue().addOperationWithBlock([weakSelf] {
        if (const auto application = weakSelf.lock()) {
            // The flag is cleared before updating, so a request made during the update schedules a
            // new one.
            application->windowsUpdatePending_ = false;
            application->updateWindows();
        }
    });
}

void Application::endSheet(const std::shared_ptr<Window>& sheet) {
    endSheet(sheet, ModalResponseStop);
}

void Application::endSheet(const std::shared_ptr<Window>& sheet, ModalResponse returnCode) {
    if (!sheet)
        return;
    // The sheet's host window ends it; a sheet with no live host is left as it is.
    if (const auto host = sheet->sheetHost_.lock())
        host->endSheet(sheet, returnCode);
}

void Application::orderFront(const std::shared_ptr<Window>& window) {
    // Expired entries and the window's earlier place are removed, so the window appears once, at
    // the front.
    std::erase_if(windows_, [&](const auto& weak) {
        const auto live = weak.lock();
        return !live || live == window;
    });
    windows_.insert(windows_.begin(), window);
}

void Application::makeKeyWindow(const std::shared_ptr<Window>& window) {
    const auto previous = keyWindow();
    if (previous == window)
        return;
    // The new key window is stored before either window is told, and observers of the key window
    // are told once afterward.
    keyWindowHeld_ = window;
    if (previous)
        previous->setKey(false);
    if (window)
        window->setKey(true);
    keyWindow_.changed();
    setWindowsNeedUpdate();
}

void Application::windowOrderedOut(Window& window) {
    // Key status moves on only when the key window itself leaves.
    if (keyWindow().get() == &window)
        makeKeyWindow(nextKeyWindowAfter(window));
}

std::shared_ptr<Window> Application::nextKeyWindowAfter(Window& window) const {
    // The sheet's host is preferred when it is visible; otherwise the frontmost other visible
    // window that is not a sheet is chosen, and if that window carries a sheet, the sheet becomes
    // key.
    std::shared_ptr<Window> next = window.sheetHost_.lock();
    if (!next || !next->isVisible()) {
        next.reset();
        for (const auto& candidate : windows())
            if (candidate.get() != &window && candidate->isVisible() && !candidate->sheetParent()) {
                next = candidate;
                break;
            }
    }
    if (next && next->attachedSheet())
        return next->attachedSheet();
    return next;
}

void Application::windowClosed(Window& window) {
    std::erase_if(windows_, [&](const auto& weak) {
        const auto live = weak.lock();
        return !live || live.get() == &window;
    });
    // Closing a window may have left none, which can end the application.
    terminateLaterWhenNoWindowIsLeft();
}

void Application::runModalForAlert(Alert& alert) {
    if (!modalRunner_)
        programmingError("an application-modal alert was run with no modal runner installed: " +
                         toUtf8Lossy(alert.messageText()));
    // The runner is copied so it outlives the run even if another runner is installed meanwhile.
    const auto runner = modalRunner_;
    // The count lets sessions nest; modal_ turns false only when the last one ends.
    ++modalSessions_;
    modal_.change(true);
    runner->runModalForAlert(alert);
    modalSessionEnded();
}

void Application::runModalForPanel(SavePanel& panel) {
    // Panels need a runner that is also a ModalPanelRunner; a runner that shows only alerts is not
    // enough.
    const auto runner = std::dynamic_pointer_cast<ModalPanelRunner>(modalRunner_);
    if (!runner)
        programmingError("a modal panel was run with no modal runner that shows panels installed");
    ++modalSessions_;
    modal_.change(true);
    runner->runModalForPanel(panel);
    modalSessionEnded();
}

void Application::modalSessionEnded() {
    --modalSessions_;
    if (modalSessions_ == 0)
        modal_.change(false);
    terminateLaterWhenNoWindowIsLeft();
}

void Application::terminateLaterWhenNoWindowIsLeft() {
    if (!terminatesAfterLastWindowClosed_)
        return;
    const std::weak_ptr<Application> weakSelf =
        std::static_pointer_cast<Application>(shared_from_this());
    // The check is deferred and made again when it runs: a new window, a modal session or a
    // stopped run cancels it, and terminate still goes through the review.
    OperationQueue::mainQueue().addOperationWithBlock([weakSelf] {
        const auto application = weakSelf.lock();
        if (application && application->isRunning() && application->modalSessions_ == 0 &&
            application->windows().empty())
            application->terminate(nullptr);
    });
}

} // namespace platform
