// The start-up document of LWAppDelegateBase: choosing it, forgetting, revealing and
// opening it, and opening it at start-up, through its bookmark in the settings.
#include "app/shell/LWAppDelegateBase.h"
#include "app/utilities/LWBookmark.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/UserDefaults.h"
#include "platform/system/FileAccess.h"
#include "platform/system/Workspace.h"
#include "platform/ui/Alert.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/Window.h"

#include <filesystem>

using platform::String;
using platform::URL;

namespace {

// Settings key of the start-up document's bookmark data. Empty data, as stored by
// clearStartupSelectedDoc, counts as no choice.
constexpr const char16_t* bookmarkKey = u"StartupSelectedDocBookmark";
// Shown in the preferences both when the choice is cleared and when start-up finds no document.
constexpr const char16_t* noDocumentMessage = u"Please select a file or change startup option";

std::optional<platform::Data> storedBookmark() {
    return platform::UserDefaults::standardUserDefaults()->dataForKey(bookmarkKey);
}

void storeBookmark(const platform::Data& data) {
    platform::UserDefaults::standardUserDefaults()->setObject(platform::Value(data), bookmarkKey);
}

// Its result tells whether access began: openWithAccess depends on it, while
// storeFreshStartupBookmark ignores it.
bool startAccessing(const URL& url) {
    return platform::FileAccess::sharedFileAccess()->startAccessingSecurityScopedResource(url);
}

void stopAccessing(const URL& url) {
    platform::FileAccess::sharedFileAccess()->stopAccessingSecurityScopedResource(url);
}

// The stored bookmark's URL, or why there is none: an empty reason when no document was
// chosen.
platform::Result<URL> resolveStoredBookmark(bool& isStale) {
    isStale = false;
    const auto stored = storedBookmark();
    // The empty message is how openStartupDocument tells "nothing chosen" apart from a bookmark
    // that failed to resolve, whose message is not empty.
    if (!stored || stored->empty())
        return platform::failure(String());
    return LWBookmark::resolveBookmark(*stored, isStale);
}

bool hasEmptyPath(const URL& url) {
    // A URL with no path counts the same as one with an empty path.
    return url.path().value_or(u"").empty();
}

} // namespace

void LWAppDelegateBase::exposeStartupDocumentActions() {
    exposeAction(u"selectStartupDoc:", [this](const Sender& sender) { selectStartupDoc(sender); });
    exposeAction(u"clearStartupSelectedDoc:",
                 [this](const Sender& sender) { clearStartupSelectedDoc(sender); });
    exposeAction(u"showInFinderStartupDoc:",
                 [this](const Sender& sender) { showInFinderStartupDoc(sender); });
    exposeAction(u"testOpenStartupDoc:",
                 [this](const Sender& sender) { testOpenStartupDoc(sender); });
    exposeAction(u"UseFrontDocumentAsStartupDoc:", [](const Sender&) {});
}

std::vector<String> LWAppDelegateBase::allowedStartupDocExtensions() const {
    return {u""};
}

// The URL of the stored bookmark, and whether it was stale.
std::optional<URL> LWAppDelegateBase::resolveStartupBookmark(bool& isStale) const {
    // Missing data gives none with isStale left false; this resolver drops the reason, unlike
    // resolveStoredBookmark.
    isStale = false;
    return LWBookmark::urlForBookmark(storedBookmark(), isStale);
}

// New data for the file at `url`, stored; false when none can be made.
bool LWAppDelegateBase::storeFreshStartupBookmark(const URL& url) {
    (void)startAccessing(url);
    // The bookmark is made while access to the file is open, and access is stopped right after,
    // whether or not data came out.
    const auto renewed = LWBookmark::bookmarkForURL_RW(url);
    stopAccessing(url);
    if (!renewed)
        return false;
    storeBookmark(*renewed);
    return true;
}

// A renewal that cannot make new data keeps the old, which still resolves to `url`.
URL LWAppDelegateBase::renewStartupBookmark(const URL& url) {
    if (!storeFreshStartupBookmark(url))
        return url;
    // Tells the preferences that the bookmark was rewritten; the stale flag of the fresh data is
    // not checked again.
    setStartupDocPathMessageString(u"Bookmark renewed");
    bool isStale = false;
    // If the fresh data does not resolve, the URL that was just renewed is returned instead.
    return LWBookmark::urlForBookmark(storedBookmark(), isStale).value_or(url);
}

std::optional<URL> LWAppDelegateBase::resolveAndRenewStartupBookmark() {
    bool isStale = false;
    auto url = resolveStartupBookmark(isStale);
    // Renews only a bookmark that resolved and is stale; none stays none and a fresh one is
    // returned unchanged.
    if (url && isStale)
        return renewStartupBookmark(*url);
    return url;
}

// A save replaces the file by a new one: the bookmark learns it at once, so that a rename
// before the next launch is still followed.
void LWAppDelegateBase::followStartupDocumentWrites() {
    // A weak pointer, so the observation kept in startupDocumentWrites_ does not keep the delegate
    // alive. A write reported after the delegate is gone does nothing.
    const std::weak_ptr<LWAppDelegateBase> weak =
        std::static_pointer_cast<LWAppDelegateBase>(shared_from_this());
    startupDocumentWrites_ =
        platform::DocumentController::sharedDocumentController()->observeFileWrites(
            [weak](const URL& written) {
                bool isStale = false;
                const auto self = weak.lock();
                // Renews only when the written file is exactly the bookmark's resolved URL and
                // that bookmark is stale; saves of any other document are ignored.
                if (self && self->resolveStartupBookmark(isStale) == written && isStale)
                    (void)self->storeFreshStartupBookmark(written);
            });
}

void LWAppDelegateBase::openStartupDocument() {
    if (usingAServices_)
        return;
    bool isStale = false;
    // Uses the Result form so that a resolution failure's message can be shown to the user.
    auto url = resolveStoredBookmark(isStale);
    if (!url || hasEmptyPath(*url)) {
        std::optional<String> reason;
        // For example: no bookmark gives no reason ("not specifying" alert); a resolution error
        // with message M gives reason M; a URL resolved with an empty path also gives no reason.
        if (!url && !url.error().message.empty())
            reason = url.error().message;
        const auto self = std::static_pointer_cast<LWAppDelegateBase>(shared_from_this());
        // The alert runs later on the main queue, after this method and the timer callback that
        // called it have returned.
        platform::OperationQueue::mainQueue().addOperationWithBlock(
            [self, reason] { self->reportMissingStartupDocument(reason); });
        return;
    }
    if (isStale)
        *url = renewStartupBookmark(*url);
    // Only a failure to start access is reported here. A failure inside the document opening ends
    // in its completion, which just stops access.
    if (!openWithAccess(*url))
        reportRefusedStartupDocument();
}

// Access lasts until the opening has ended, whatever its outcome.
bool LWAppDelegateBase::openWithAccess(const URL& url) {
    if (!startAccessing(url))
        return false;
    platform::DocumentController::sharedDocumentController()->openDocumentWithContentsOfURL(
        url, true, [url](const auto&...) { stopAccessing(url); });
    return true;
}

// Without a reason nothing was chosen; with one, the chosen document is not found.
void LWAppDelegateBase::reportMissingStartupDocument(const std::optional<String>& reason) {
    setStartupDocPathMessageString(noDocumentMessage);
    // Both cases mark the start-up document as not specified, so the preferences show that a
    // choice is needed.
    setStartupDocSpecified(false);
    if (!reason) {
        askToOpenPreferences(
            u"Preference was set to open at startup a document without specifying it",
            u"You can fix the problem in the preferences");
        return;
    }
    askToOpenPreferences(u"The document selected to be opened at startup cannot be opened",
                         *reason + u" You can fix the problem in the preferences.");
}

void LWAppDelegateBase::reportRefusedStartupDocument() {
    setStartupDocPathMessageString(u"Not valid Startup Document selected. Please re-select");
    // The choice stays marked as specified: a document is chosen, but access to it was refused.
    setStartupDocSpecified(true);
    askToOpenPreferences(
        u"The system is negating the access to the document selected to be opened at startup",
        u"It must be selected in the preferences or the startup action must be changed");
}

void LWAppDelegateBase::askToOpenPreferences(const String& message, const String& information) {
    auto alert = std::make_shared<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::Warning);
    alert->addButtonWithTitle(u"Open Preferences");
    alert->addButtonWithTitle(u"Cancel");
    alert->setMessageText(message);
    alert->setInformativeText(information);
    // Only the first button, "Open Preferences", acts; Cancel just closes the alert.
    if (alert->runModal() == platform::AlertFirstButtonReturn)
        openPreferences(shared_from_this());
}

// The preferences' buttons -----------------------------------------------------------------

void LWAppDelegateBase::selectStartupDoc(const Sender&) {
    const auto window = prefWindow();
    // The panel is a sheet on the preferences window, so without that window the button does
    // nothing.
    if (!window)
        return;
    auto panel = platform::OpenPanel::openPanel();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowedFileTypes(allowedStartupDocExtensions());
    panel->setPrompt(u"Select");
    const auto self = std::static_pointer_cast<LWAppDelegateBase>(shared_from_this());
    panel->beginSheetModalForWindow(window, [self, panel](platform::ModalResponse answer) {
        // Cancelling or an empty selection leaves the stored choice unchanged; otherwise the last
        // chosen URL is kept.
        if (answer == platform::ModalResponseOK && !panel->URLs().empty())
            self->rememberStartupDocument(panel->URLs().back());
    });
}

// Data that cannot be made keeps the old choice, and says why.
void LWAppDelegateBase::rememberStartupDocument(const URL& url) {
    const auto data = LWBookmark::readWriteBookmarkForURL(url);
    if (!data) {
        auto alert = std::make_shared<platform::Alert>();
        alert->setMessageText(u"The chosen document could not be remembered");
        alert->setInformativeText(data.error().message);
        alert->addButtonWithTitle(u"OK");
        // The failure shows as a sheet on the preferences window with no completion, and the
        // stored bookmark stays as it was.
        alert->beginSheetModalForWindow(prefWindow(), {});
        return;
    }
    storeBookmark(*data);
    // An empty message removes any earlier warning from the preferences.
    setStartupDocPathMessageString(u"");
    setStartupDocSpecified(true);
}

void LWAppDelegateBase::clearStartupSelectedDoc(const Sender&) {
    // Stores empty data rather than removing the key; resolveStoredBookmark treats both the same.
    storeBookmark({});
    setStartupDocPathMessageString(noDocumentMessage);
    setStartupDocSpecified(false);
}

void LWAppDelegateBase::showInFinderStartupDoc(const Sender&) {
    const auto url = resolveAndRenewStartupBookmark();
    const auto path = url ? url->path() : std::nullopt;
    // Nothing happens when the bookmark does not resolve or has no path.
    if (!path || path->empty())
        return;
    const auto utf8 = platform::toUtf8(*path);
    std::error_code error;
    // The error_code overload does not throw. A path that cannot be converted, a file that is
    // gone, or a failed check all leave the Finder untouched.
    if (utf8 && std::filesystem::exists(*utf8, error))
        (void)platform::Workspace::sharedWorkspace()->selectFile(*path, u"");
}

void LWAppDelegateBase::testOpenStartupDoc(const Sender&) {
    const auto url = resolveAndRenewStartupBookmark();
    if (!url)
        return;
    // The message is set, but opening is still attempted with that URL.
    if (hasEmptyPath(*url))
        setStartupDocPathMessageString(noDocumentMessage);
    (void)openWithAccess(*url);
}
