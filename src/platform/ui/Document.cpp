/*
 * Base document behaviour: the change count and edited state, the file URL, type and name, the
 * window controllers, timed autosave, and the save, save-as, revert and close flows, each run as
 * sheets on the first controller's window. Subclasses supply the contents through readFromData and
 * dataOfType, which here read and make nothing. Saving runs saveDocumentWithDelegate or the save
 * panel, then saveToURL, which asks before overwriting a file changed on disk, then write, which
 * produces the data, writes it and records the file's new identity. Change counts drive autosave
 * and the edited flag of every window controller.
 */
#include "platform/ui/Document.h"

#include "platform/base/FileReader.h"
#include "platform/base/FileWriter.h"
#include "platform/base/PosixPath.h"
#include "platform/base/Timer.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/DocumentAlerts.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PageLayout.h"
#include "platform/ui/SavePanel.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowController.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace platform {
namespace {

// Failures are checked in order: no memory while making the data, the subclass's refusal (or a
// generic message), a size above maximumFileSize, an address that is not a file; only then does
// the file writer run.
Result<FileWriteOutcome> writeToURL(Document& document, const platform::URL& url,
                                    const String& typeName) {
    std::optional<String> refusal;
    std::optional<Data> data;
    try {
        // A subclass answering none may set refusal to say why.
        data = document.dataOfType(typeName, refusal);
    } catch (const std::bad_alloc&) {
        return failure(u"There is not enough memory to write it.");
    }
    if (!data)
        return failure(refusal.value_or(u"The document's contents could not be made."));
    if (data->size() > document.maximumFileSize())
        return failure(FileReader::tooLarge(u"The document", document.maximumFileSize()).message +
                       u" A file so large could not be opened again.");
    const auto path = url.isFileURL() ? url.path() : std::nullopt;
    if (!path)
        return failure(u"The address does not name a file.");
    return document.fileWriter().writeData(*data, *path);
}

} // namespace

// Actions are exposed by name so that the responder chain can reach them; changes of the edited
// state or the URL ask the application to revalidate toolbar items after the current event.
Document::Document() {
    exposeOutlet(u"window", windowOutlet_);
    exposeAction(u"saveDocument:", [this](const Sender& sender) { saveDocument(sender); });
    exposeAction(u"saveDocumentAs:", [this](const Sender& sender) { saveDocumentAs(sender); });
    exposeAction(u"revertDocumentToSaved:",
                 [this](const Sender& sender) { revertDocumentToSaved(sender); });
    exposeAction(u"runPageLayout:", [this](const Sender& sender) { runPageLayout(sender); });
    exposeAction(u"printDocument:", [this](const Sender& sender) { printDocument(sender); });
    validatesWhenChanged(documentEdited_);
    validatesWhenChanged(fileURL_);
}

void Document::validatesWhenChanged(const PropertyBase& property) {
    validationInputs_.push_back(
        property.observe([] { Application::sharedApplication()->setWindowsNeedUpdate(); }));
}

Document::~Document() {
    cancelAutosave();
}

std::shared_ptr<Document> Document::self() {
    return std::static_pointer_cast<Document>(shared_from_this());
}

// changeCount_ counts changes away from the saved state. After a save it is 0; an undo makes it
// -1; a new change then sets savedStateLost_ and brings the count back to 0, which no longer
// matches the file.
void Document::updateChangeCount(DocumentChangeType change) {
    const bool wasEdited = isDocumentEdited();
    switch (change) {
    case ChangeDone:
        // Undone past the saved state, a new change leaves no way back to it.
        savedStateLost_ = savedStateLost_ || changeCount_ < 0;
        ++changeCount_;
        break;
    case ChangeRedone:
        ++changeCount_;
        break;
    case ChangeUndone:
        --changeCount_;
        break;
    case ChangeCleared:
        changeCount_ = 0;
        savedStateLost_ = false;
        break;
    }
    // Every change reschedules or cancels autosave, but scheduleAutosave keeps a pending timer, so
    // the delay runs from the first unsaved change, not the latest.
    if (isDocumentEdited())
        scheduleAutosave();
    else
        cancelAutosave();
    // Window controllers and observers of "documentEdited" hear only of a switch between edited
    // and not edited.
    if (wasEdited == isDocumentEdited())
        return;
    for (const auto& controller : windowControllers_)
        controller->setDocumentEdited(isDocumentEdited());
    documentEdited_.changed();
}

void Document::setFileURL(const std::optional<platform::URL>& url) {
    fileURL_.set(url);
    fileNameChanged();
}

// "/home/a.txt" gives "/home"; "/a.txt" finds the slash at 0 and gives "/"; no URL, no path or a
// path without a slash gives none.
std::optional<platform::URL> Document::fileFolderURL() const {
    const auto url = fileURL();
    const auto path = url ? url->path() : std::nullopt;
    const auto slash = path ? path->rfind(u'/') : String::npos;
    if (slash == String::npos)
        return std::nullopt;
    return URL::fileURLWithPath(slash == 0 ? u"/" : path->substr(0, slash));
}

void Document::fileNameChanged() {
    displayName_.changed();
    for (const auto& controller : windowControllers_)
        controller->synchronizeWindowTitleWithDocumentName();
}

// An untitled number of 1 or less shows "Untitled"; 2 shows "Untitled 2".
String Document::displayName() const {
    if (const auto& url = fileURL_.get())
        if (auto name = url->lastPathComponent())
            return *name;
    if (untitledNumber_ > 1)
        return u"Untitled " + fromUtf8(std::to_string(untitledNumber_)).value_or(u"");
    return u"Untitled";
}

bool Document::readFromData(const Data&, const String&, std::optional<String>&) {
    return false;
}

std::optional<Data> Document::dataOfType(const String&, std::optional<String>&) {
    return std::nullopt;
}

// The flag is lowered first so that readFromData can raise it after reporting its own error;
// revertAfterConfirmation then shows no second alert.
bool Document::readFromURL(const platform::URL& url, const String& typeName,
                           std::optional<String>& error) {
    errorAlreadyReported_ = false;
    const auto path = url.isFileURL() ? url.path() : std::nullopt;
    if (!path) {
        error = u"The address does not name a file.";
        return false;
    }
    try {
        std::optional<FileIdentity> identity;
        // Files above maximumFileSize_ are refused here, the limit writeToURL keeps for writing.
        const auto data = FileReader::readData(*path, maximumFileSize_, identity);
        if (!data) {
            error = data.error().message;
            return false;
        }
        if (!readFromData(*data, typeName, error))
            return false;
        // The identity is kept only after a successful read; fileChangedOnDisk compares against
        // it.
        fileIdentity_ = identity;
        return true;
    } catch (const std::bad_alloc&) {
        error = u"There is not enough memory to read it.";
        return false;
    }
}

void Document::makeWindowControllers() {
    const String name = windowNibName();
    if (!name.empty())
        addWindowController(std::make_shared<WindowController>(name, shared_from_this()));
}

// Null and duplicate controllers are ignored.
void Document::addWindowController(const std::shared_ptr<WindowController>& controller) {
    if (!controller ||
        std::ranges::find(windowControllers_, controller) != windowControllers_.end())
        return;
    windowControllers_.push_back(controller);
    controller->setDocument(self());
}

void Document::removeWindowController(const WindowController& controller) {
    const auto found = std::ranges::find_if(
        windowControllers_, [&](const auto& candidate) { return candidate.get() == &controller; });
    if (found == windowControllers_.end())
        return;
    // The removed controller is held past the erase so it is still alive when told it has no
    // document.
    const auto removed = *found;
    windowControllers_.erase(found);
    removed->setDocument(nullptr);
}

std::shared_ptr<WindowController> Document::controllerOf(const Window& window) const {
    for (const auto& controller : windowControllers_)
        if (controller->isWindowLoaded() && controller->window().get() == &window)
            return controller;
    return nullptr;
}

// Sheets go on the first controller's window; loadedWindowForSheet differs only in answering none
// while that window is not loaded.
std::shared_ptr<Window> Document::windowForSheet() const {
    return windowControllers_.empty() ? nullptr : windowControllers_.front()->window();
}

std::shared_ptr<Window> Document::loadedWindowForSheet() const {
    if (windowControllers_.empty() || !windowControllers_.front()->isWindowLoaded())
        return nullptr;
    return windowControllers_.front()->window();
}

void Document::showWindows() {
    // Iterates a copy, as showing a window may change the controller list.
    const auto controllers = windowControllers_;
    for (const auto& controller : controllers)
        controller->showWindow(nullptr);
}

// One timer at most; closed documents, untitled ones and ones that do not autosave in place get
// none. The timer holds the document weakly, and the destructor cancels it.
void Document::scheduleAutosave() {
    if (autosaveTimer_ || closed_ || !fileURL() || !autosavesInPlace())
        return;
    const std::weak_ptr<Document> weakSelf = self();
    autosaveTimer_ =
        Timer::scheduledTimerWithTimeInterval(autosaveDelay, false, [weakSelf](Timer&) {
            if (const auto document = weakSelf.lock()) {
                document->autosaveTimer_.reset();
                document->autosaveInPlaceIfNeeded();
            }
        });
}

void Document::cancelAutosave() {
    if (autosaveTimer_)
        autosaveTimer_->invalidate();
    autosaveTimer_.reset();
}

void Document::autosaveInPlaceIfNeeded() {
    if (closed_ || !isDocumentEdited() || !fileURL() || !autosavesInPlace())
        return;
    // A sheet may be asking the user about these very changes (Don't Save).
    if (const auto window = loadedWindowForSheet(); window && window->attachedSheet()) {
        // Put off by a new timer instead of saving under the open sheet.
        scheduleAutosave();
        return;
    }
    cancelAutosave();
    saveToURL(*fileURL(), fileType(), SaveOperationType::AutosaveInPlace);
}

// Autosaving in place never waits on a question: a file changed on disk fails at once with a
// cancellation, and write finishes before calling back. The completion has therefore run when this
// returns; the default failure remains only if it never does.
Result<> Document::saveInPlaceForSessionEnd() {
    if (closed_ || !isDocumentEdited())
        return {};
    if (!fileURL())
        return failure(u"It has no file yet.");
    Result<> outcome = failure(u"It could not be written.");
    // An autosave asks nothing, so it is done before this returns.
    saveToURL(*fileURL(), fileType(), SaveOperationType::AutosaveInPlace,
              [&outcome](const Result<>& saved) { outcome = saved; });
    return outcome;
}

void Document::saveDocument(const Sender&) {
    saveDocumentWithDelegate({});
}

void Document::saveDocumentAs(const Sender&) {
    runSaveAsPanel({});
}

void Document::saveDocumentWithDelegate(std::function<void(bool didSave)> completion) {
    // A document without a file takes the save panel, so Save behaves as Save As.
    if (!fileURL()) {
        runSaveAsPanel(std::move(completion));
        return;
    }
    saveToURL(*fileURL(), fileType(), SaveOperationType::Save,
              [completion = std::move(completion)](const Result<>& saved) {
                  if (completion)
                      completion(saved.has_value());
              });
}

std::vector<String> Document::fileExtensionsForType() const {
    const auto controller = controller_.lock();
    return controller ? controller->fileExtensionsFromType(fileType()) : std::vector<String>{};
}

// The panel is filled with the type's extensions and description, the current file's folder and
// the display name. Cancelling, or an answer without an address, completes with false.
void Document::runSaveAsPanel(std::function<void(bool didSave)> completion) {
    auto panel = SavePanel::savePanel();
    panel->setAllowedFileTypes(fileExtensionsForType());
    if (const auto controller = controller_.lock())
        panel->setFileTypeDescription(controller->displayNameForType(fileType()));
    panel->setDirectoryURL(fileFolderURL());
    panel->setNameFieldStringValue(displayName());
    const auto document = self();
    panel->beginSheetModalForWindow(
        windowForSheet(),
        [document, panel, completion = std::move(completion)](ModalResponse result) {
            const auto url = panel->URL();
            if (result != ModalResponseOK || !url) {
                if (completion)
                    completion(false);
                return;
            }
            document->saveToURL(*url, document->fileType(), SaveOperationType::SaveAs,
                                [completion](const Result<>& saved) {
                                    if (completion)
                                        completion(saved.has_value());
                                });
        });
}

bool Document::isCancellation(const Error& error) {
    // A cancellation marks a write the user declined, such as overwriting a file changed
    // elsewhere.
    return error.cause == ECANCELED;
}

bool Document::fileChangedOnDisk() const {
    const auto url = fileURL();
    const auto path = url ? url->path() : std::nullopt;
    // Without a recorded identity (never read or written) nothing counts as changed.
    if (!path || !fileIdentity_)
        return false;
    // A file deleted meanwhile is written anew.
    const auto bytes = posixPath(*path);
    const auto now = bytes ? FileIdentity::ofRegularFileAt(*bytes) : std::nullopt;
    return now && *now != *fileIdentity_;
}

// Writing in place over a file that another program changed loses that program's version:
// Save asks first, and autosave leaves the document edited instead.
void Document::saveToURL(const platform::URL& url, const String& typeName,
                         SaveOperationType operation, const SaveCompletion& completion) {
    // Save and autosave to the current URL are in place; Save As never checks the file, even to
    // the same URL.
    const bool inPlace = operation != SaveOperationType::SaveAs && fileURL() == url;
    if (!inPlace || !fileChangedOnDisk()) {
        write(url, typeName, operation, completion);
        return;
    }
    const auto notWritten = [completion] {
        if (completion)
            completion(failure(Error{u"The file was changed by another application.", ECANCELED}));
    };
    // An autosave asks nothing: the write is skipped and the document stays edited.
    if (operation == SaveOperationType::AutosaveInPlace) {
        notWritten();
        return;
    }
    const auto document = self();
    DocumentAlerts::changedOnDisk()->beginSheetModalForWindow(
        windowForSheet(),
        [document, url, typeName, operation, completion, notWritten](ModalResponse answer) {
            // The first button writes over the other version; any other answer completes as a
            // cancellation.
            if (answer == AlertFirstButtonReturn)
                document->write(url, typeName, operation, completion);
            else
                notWritten();
        });
}

void Document::write(const platform::URL& url, const String& typeName, SaveOperationType operation,
                     const SaveCompletion& completion) {
    // Held because the completion or the document controller may drop the last other reference.
    const auto keepAlive = self();
    errorAlreadyReported_ = false;
    const auto written = writeToURL(*this, url, typeName);
    if (!written) {
        // The flag lets dataOfType report its own error in place of the generic alert.
        if (!errorAlreadyReported_)
            presentError(DocumentAlerts::couldNotBeSaved(displayName()), written.error().message);
    } else {
        // An autosave keeps the type and URL; a Save As to a new address sets the URL, which
        // renames the windows through fileNameChanged.
        if (operation != SaveOperationType::AutosaveInPlace) {
            setFileType(typeName);
            if (fileURL() != url)
                setFileURL(url);
        }
        // The new identity keeps this write from counting as a change by another program at the
        // next save.
        fileIdentity_ = written->written;
        updateChangeCount(ChangeCleared);
        if (const auto controller = controller_.lock())
            controller->fileWritten_.tell(url);
        if (const auto& warning = written->warning)
            DocumentAlerts::notice(DocumentAlerts::savedButMayNotLast(displayName()),
                                   warning->message)
                ->beginSheetModalForWindow(windowForSheet(), {});
    }
    // Called for success and failure alike, after any alert has been started.
    if (completion)
        completion(written ? Result<>() : failure(written.error()));
}

FileWriter& Document::fileWriter() {
    // Made on first use; a writer already set is kept.
    if (!fileWriter_)
        fileWriter_ = std::make_shared<FileWriter>();
    return *fileWriter_;
}

void Document::revertDocumentToSaved(const Sender&) {
    if (!fileURL())
        return;
    const auto document = self();
    DocumentAlerts::revert(displayName())
        ->beginSheetModalForWindow(windowForSheet(), [document](ModalResponse answer) {
            if (answer == AlertFirstButtonReturn)
                document->revertAfterConfirmation();
        });
}

void Document::runPageLayout(const Sender&) {
    PageLayout::pageLayout()->beginSheetModalForWindow(windowForSheet());
}

void Document::revertAfterConfirmation() {
    if (!fileURL())
        return;
    std::optional<String> error;
    // A subclass that reported its own error keeps the generic alert from showing.
    if (!revertToContentsOfURL(*fileURL(), fileType(), error) && !errorAlreadyReported_)
        presentError(DocumentAlerts::couldNotBeReverted(displayName()),
                     error.value_or(u"The file could not be read."));
}

bool Document::revertToContentsOfURL(const platform::URL& url, const String& typeName,
                                     std::optional<String>& error) {
    if (!readFromURL(url, typeName, error))
        return false;
    updateChangeCount(ChangeCleared);
    return true;
}

void Document::presentError(const String& message, const String& reason) const {
    DocumentAlerts::failure(message, reason)->beginSheetModalForWindow(windowForSheet(), {});
}

// An unedited document answers true at once. An edited one asks: the first button saves and
// answers whether it saved, the third answers true without saving, any other answers false.
void Document::canCloseDocumentWithDelegate(ShouldCloseHandler handler) {
    if (!isDocumentEdited()) {
        if (handler)
            handler(*this, true);
        return;
    }
    const auto document = self();
    const auto tell = [document, handler = std::move(handler)](bool shouldClose) {
        if (handler)
            handler(*document, shouldClose);
    };
    DocumentAlerts::shouldClose(displayName())
        ->beginSheetModalForWindow(windowForSheet(), [document, tell](ModalResponse answer) {
            if (answer == AlertFirstButtonReturn)
                document->saveDocumentWithDelegate(tell);
            else
                tell(answer == AlertThirdButtonReturn);
        });
}

// closed_ is raised first so that windowWillClose, reached while the controllers close their
// windows, returns early. The controllers are closed, then detached, then the document is removed
// from its controller, with keepAlive holding it through that.
void Document::close() {
    if (closed_)
        return;
    const auto keepAlive = self();
    closed_ = true;
    cancelAutosave();
    const auto controllers = windowControllers_;
    for (const auto& controller : controllers)
        controller->close();
    windowControllers_.clear();
    for (const auto& controller : controllers)
        controller->setDocument(nullptr);
    if (const auto controller = controller_.lock())
        controller->removeDocument(keepAlive);
}

// Revert needs a file and unsaved changes; the other document actions are always enabled; any
// other action is enabled only if the document answers it.
std::optional<bool> Document::validateUserInterfaceItem(const UserInterfaceItem& item) {
    const String action = item.action();
    if (action == u"revertDocumentToSaved:")
        return fileURL().has_value() && isDocumentEdited();
    if (action == u"saveDocument:" || action == u"saveDocumentAs:" || action == u"runPageLayout:" ||
        action == u"printDocument:")
        return true;
    return respondsToAction(action);
}

std::optional<bool> Document::validateMenuItem(MenuItem& item) {
    return validateUserInterfaceItem(item);
}

bool Document::windowShouldClose(Window& window) {
    const auto controller = controllerOf(window);
    // A window of another object, or one of several whose controller does not close the document,
    // closes freely; otherwise the close is refused and the document closes after the user's
    // answer.
    if (!controller || (windowControllers_.size() > 1 && !controller->shouldCloseDocument()))
        return true;
    canCloseDocumentWithDelegate([](Document& document, bool shouldClose) {
        if (shouldClose)
            document.close();
    });
    return false;
}

void Document::windowWillClose(Window& window) {
    // Already closing: close() is closing its windows and detaching the controllers itself.
    if (closed_)
        return;
    const auto controller = controllerOf(window);
    if (!controller)
        return;
    const auto keepAlive = self();
    removeWindowController(*controller);
    // The last window, or a controller that closes the document, closes the document with it.
    if (windowControllers_.empty() || controller->shouldCloseDocument())
        close();
}

} // namespace platform
