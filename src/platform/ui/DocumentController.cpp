/*
 * Keeps the registered document types, the open documents and at most one running close review for
 * the program. Opening a file first looks for a document already open on the same normalized path;
 * otherwise readDocument picks the type by extension, makes a document through its factory and
 * reads the file, and openNewDocument adds it and makes its windows. Completion handlers are
 * always queued on the main queue, so they run after the call returns. A review is a Review record
 * in review_: continueReview asks the waiting documents one at a time, and reviewAnswered (or
 * removeDocument, when the asked document goes away) clears `asking` and resumes the loop. The
 * application hooks capture weak pointers, so a hook outlived by the controller or the application
 * does nothing, or answers true to the termination review.
 */
#include "platform/ui/DocumentController.h"

#include "platform/base/OperationQueue.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Document.h"
#include "platform/ui/DocumentAlerts.h"
#include "platform/ui/Environment.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/PathExtension.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <filesystem>

namespace platform {
namespace {

// The file's path with links, "." and ".." resolved as far as the file exists.
std::optional<std::filesystem::path> normalPath(const URL& url) {
    // A URL that is not a file URL, or whose path has no UTF-8 form, has no normal path, so
    // documentForURL never matches it.
    const auto path = url.isFileURL() ? url.path() : std::nullopt;
    const auto bytes = path ? toUtf8(*path) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    std::error_code error;
    // weakly_canonical resolves links only for the part of the path that exists. On an error the
    // path is still tidied lexically, so "/a/b/../c" compares equal to "/a/c" even without the
    // disk.
    auto normal = std::filesystem::weakly_canonical(std::filesystem::path(*bytes), error);
    if (error)
        return std::filesystem::path(*bytes).lexically_normal();
    return normal;
}

} // namespace

std::shared_ptr<DocumentController> DocumentController::sharedDocumentController() {
    return Environment::current().documentController.get();
}

void DocumentController::setSharedDocumentController(
    const std::shared_ptr<DocumentController>& controller) {
    Environment::current().documentController.set(controller);
}

DocumentController::DocumentController() {
    // Puts both actions in the responder's table, so that a dispatch of "newDocument:" or
    // "openDocument:" reaching the controller calls the members below.
    exposeAction(u"newDocument:", [this](const Sender& sender) { newDocument(sender); });
    exposeAction(u"openDocument:", [this](const Sender& sender) { openDocument(sender); });
}

DocumentController::~DocumentController() = default;

void DocumentController::registerDocumentClass(const String& typeName,
                                               const std::vector<String>& fileExtensions,
                                               DocumentFactory factory) {
    // Registering a type again replaces its entry and moves it to the end. With "A" then "B"
    // registered, registering "A" again leaves the order B, A, and the default type becomes B.
    std::erase_if(registrations_,
                  [&](const auto& registration) { return registration.typeName == typeName; });
    // The empty braces give an empty display name; maximumFileSize takes its member default.
    registrations_.push_back({typeName, fileExtensions, std::move(factory), {}});
}

const DocumentController::Registration*
DocumentController::registrationForType(const String& typeName) const {
    const auto found = std::ranges::find_if(registrations_, [&](const auto& registration) {
        return registration.typeName == typeName;
    });
    return found == registrations_.end() ? nullptr : &*found;
}

DocumentController::Registration* DocumentController::registrationForType(const String& typeName) {
    const auto found = std::ranges::find_if(registrations_, [&](const auto& registration) {
        return registration.typeName == typeName;
    });
    return found == registrations_.end() ? nullptr : &*found;
}

// A type that is not registered is ignored, so display names and sizes must be set after
// registerDocumentClass.
void DocumentController::setDisplayNameForType(const String& typeName, const String& displayName) {
    if (auto* registration = registrationForType(typeName))
        registration->displayName = displayName;
}

void DocumentController::setMaximumFileSizeForType(const String& typeName, std::size_t bytes) {
    if (auto* registration = registrationForType(typeName))
        registration->maximumFileSize = bytes;
}

String DocumentController::displayNameForType(const String& typeName) const {
    const auto* registration = registrationForType(typeName);
    return registration ? registration->displayName : String();
}

std::shared_ptr<Document> DocumentController::currentDocument() const {
    auto window = Application::sharedApplication()->keyWindow();
    // A sheet stands for the window it is attached to, whose delegate is the document.
    if (window && window->sheetParent())
        window = window->sheetParent();
    const auto document =
        window ? std::dynamic_pointer_cast<Document>(window->delegate()) : nullptr;
    // A window may still have a document as its delegate after that document was removed; such a
    // document does not count as current.
    return document && std::ranges::find(documents(), document) != documents().end() ? document
                                                                                     : nullptr;
}

const DocumentController::DocumentFactory*
DocumentController::documentClassForType(const String& typeName) const {
    const auto* registration = registrationForType(typeName);
    // A registration whose factory is empty counts as having no class.
    return registration && registration->factory ? &registration->factory : nullptr;
}

std::optional<String> DocumentController::defaultType() const {
    if (registrations_.empty())
        return std::nullopt;
    return registrations_.front().typeName;
}

std::vector<String> DocumentController::fileExtensionsFromType(const String& typeName) const {
    const auto* registration = registrationForType(typeName);
    return registration ? registration->fileExtensions : std::vector<String>{};
}

std::optional<String> DocumentController::typeForContentsOfURL(const URL& url) const {
    const auto path = url.path();
    // A file without an extension is never claimed.
    if (!path || !PathExtension::extensionOf(*path))
        return std::nullopt;
    // Registrations are tried in order and the first whose extensions allow the file wins; a type
    // with no extensions claims nothing.
    for (const auto& registration : registrations_)
        if (!registration.fileExtensions.empty() &&
            PathExtension::isAllowed(*path, registration.fileExtensions))
            return registration.typeName;
    return std::nullopt;
}

void DocumentController::addDocument(const std::shared_ptr<Document>& document) {
    // A null document or one already in the list is ignored, so adding twice neither duplicates it
    // nor touches its controller link.
    if (!document || std::ranges::find(documents(), document) != documents().end())
        return;
    documents_.modify([&](auto& documents) {
        documents.push_back(document);
        // The back link is set in the same modification that adds the document. shared_from_this
        // requires the controller itself to be owned by a shared_ptr.
        document->controller_ = std::static_pointer_cast<DocumentController>(shared_from_this());
    });
}

void DocumentController::removeDocument(const std::shared_ptr<Document>& document) {
    if (std::ranges::find(documents(), document) == documents().end())
        return;
    // Held so that dropping the document's link to the controller, or resuming the review below,
    // cannot destroy the controller while this method runs.
    const auto keepAlive = shared_from_this();
    documents_.modify([&](auto& documents) {
        std::erase(documents, document);
        document->controller_.reset();
    });
    // A document may close itself in place of answering the review's question.
    if (review_ && review_->asking == document.get()) {
        review_->asking = nullptr;
        // Inside continueReview's loop the cleared `asking` is enough: the loop goes on by itself.
        // Calling it here again would run a second loop.
        if (!reviewing_)
            continueReview();
    }
}

std::shared_ptr<Document> DocumentController::documentForURL(const URL& url) const {
    const auto wanted = normalPath(url);
    if (!wanted)
        return nullptr;
    // Every open document with a file is normalized afresh on each lookup; untitled documents
    // never match.
    for (const auto& document : documents())
        if (const auto fileURL = document->fileURL(); fileURL && normalPath(*fileURL) == wanted)
            return document;
    return nullptr;
}

std::shared_ptr<Document>
DocumentController::makeUntitledDocumentOfType(const String& typeName,
                                               std::optional<String>& error) {
    const auto* factory = documentClassForType(typeName);
    auto document = factory ? (*factory)() : nullptr;
    if (!document) {
        // Two reasons: the type has a factory that made nothing, or the type has no class at all.
        error = factory ? u"A document of its type could not be made."
                        : u"No document type is registered for \u201c" + typeName + u"\u201d.";
        return nullptr;
    }
    document->setFileType(typeName);
    // The lookup cannot be null here, since a factory was found for the same type.
    document->setMaximumFileSize(registrationForType(typeName)->maximumFileSize);
    return document;
}

// Finds the smallest positive number not held by an untitled document; numbers below 1 count as 1.
// With untitled documents numbered 1 and 3, the answer is 2; documents that have a file hold no
// number.
int DocumentController::nextUntitledNumber() const {
    int number = 1;
    while (std::ranges::any_of(documents(), [&](const auto& document) {
        return !document->fileURL() && std::max(document->untitledNumber_, 1) == number;
    }))
        ++number;
    return number;
}

std::shared_ptr<Document>
DocumentController::openUntitledDocumentAndDisplay(bool display, std::optional<String>& error) {
    const auto typeName = defaultType();
    if (!typeName) {
        error = u"No document type is registered.";
        return nullptr;
    }
    auto document = makeUntitledDocumentOfType(*typeName, error);
    if (!document)
        return nullptr;
    // Numbered before it is added, so the new document does not count against itself.
    document->untitledNumber_ = nextUntitledNumber();
    addDocument(document);
    document->makeWindowControllers();
    if (display)
        document->showWindows();
    return document;
}

void DocumentController::openDocumentWithContentsOfURL(const URL& url, bool display,
                                                       OpenCompletion completionHandler) {
    if (auto open = documentForURL(url)) {
        if (display)
            open->showWindows();
        // A document already open counts as a success: wasOpen is true and there is no error, and
        // the handler is still queued rather than run here.
        completeLater(std::move(completionHandler), std::move(open), true, std::nullopt);
        return;
    }
    OpenFailure failed;
    auto document = openNewDocument(url, display, failed);
    std::optional<String> error;
    if (!document) {
        const auto& [name, reason] = failed.failure;
        const String message = DocumentAlerts::couldNotBeOpened(name);
        // The handler's error is the alert's message and reason joined by one space. The alert,
        // when shown, runs before the handler is queued.
        error = message + u" " + reason;
        if (!failed.reported)
            (void)DocumentAlerts::failure(message, reason)->runModal();
    }
    completeLater(std::move(completionHandler), std::move(document), false, std::move(error));
}

void DocumentController::openDocumentsWithContentsOfURLs(
    const std::vector<URL>& urls, bool display,
    std::function<void(const std::optional<String>& error)> completionHandler) {
    std::vector<DocumentAlerts::OpenFailure> failures;
    std::vector<DocumentAlerts::OpenFailure> unreported;
    for (const auto& url : urls) {
        if (const auto open = documentForURL(url)) {
            if (display)
                open->showWindows();
            continue;
        }
        OpenFailure failed;
        // A file already open, or opened now, leaves no failure.
        if (openNewDocument(url, display, failed))
            continue;
        // Every failure goes into the handler's error, but only those the reader did not report go
        // into the one alert.
        if (!failed.reported)
            unreported.push_back(failed.failure);
        failures.push_back(std::move(failed.failure));
    }
    if (!unreported.empty())
        (void)DocumentAlerts::failure(DocumentAlerts::openFailuresMessage(unreported),
                                      DocumentAlerts::openFailuresReason(unreported))
            ->runModal();
    if (!completionHandler)
        return;
    std::optional<String> error;
    // A single failure reads as one sentence joined by a space; several put their reasons on a new
    // line after the count.
    if (!failures.empty())
        error = DocumentAlerts::openFailuresMessage(failures) +
                (failures.size() == 1 ? u" " : u"\n") +
                DocumentAlerts::openFailuresReason(failures);
    // Queued even when every file opened; the handler then receives no error.
    OperationQueue::mainQueue().addOperationWithBlock(
        [completion = std::move(completionHandler), error = std::move(error)] {
            completion(error);
        });
}

std::shared_ptr<Document> DocumentController::openNewDocument(const URL& url, bool display,
                                                              OpenFailure& failed) {
    auto document = readDocument(url, failed);
    if (!document)
        return nullptr;
    addDocument(document);
    document->makeWindowControllers();
    if (display)
        document->showWindows();
    return document;
}

std::shared_ptr<Document> DocumentController::readDocument(const URL& url, OpenFailure& failed) {
    // A URL without a last path component is named by its whole string.
    failed.failure.name = url.lastPathComponent().value_or(url.absoluteString());
    const auto typeName = typeForContentsOfURL(url);
    String reason = u"The file is not of a type that this application opens.";
    if (typeName) {
        std::optional<String> makeError;
        auto document = makeUntitledDocumentOfType(*typeName, makeError);
        if (document) {
            // The document holds its URL before reading, not only after a successful read.
            document->setFileURL(url);
            std::optional<String> readError;
            if (document->readFromURL(url, *typeName, readError))
                return document;
            // The reader's reason, or a generic one. Only a failed read can mark the failure as
            // already reported; a missing type or a failing factory never does.
            reason = readError.value_or(u"The file is not in a form that this application reads.");
            failed.reported = document->errorAlreadyReported();
        } else {
            reason = makeError.value_or(reason);
        }
    }
    failed.failure.reason = std::move(reason);
    return nullptr;
}

void DocumentController::completeLater(OpenCompletion completion,
                                       std::shared_ptr<Document> document, bool wasOpen,
                                       std::optional<String> error) {
    if (!completion)
        return;
    // The captured document stays alive until the block runs, so a newly opened document reaches
    // the handler even if it was closed in between.
    OperationQueue::mainQueue().addOperationWithBlock(
        [completion = std::move(completion), document = std::move(document), wasOpen,
         error = std::move(error)] { completion(document, wasOpen, error); });
}

void DocumentController::newDocument(const Sender&) {
    std::optional<String> error;
    if (!openUntitledDocumentAndDisplay(true, error))
        (void)DocumentAlerts::failure(DocumentAlerts::couldNotBeMade(), error.value_or(u""))
            ->runModal();
}

void DocumentController::openDocument(const Sender&) {
    std::vector<String> extensions;
    // Every type's extensions, in registration order; duplicates are left as they are.
    for (const auto& registration : registrations_)
        extensions.insert(extensions.end(), registration.fileExtensions.begin(),
                          registration.fileExtensions.end());
    const auto panel = OpenPanel::openPanel();
    panel->setAllowedFileTypes(extensions);
    // The panel names the files only when a single type is registered, by that type's display name
    // (possibly empty).
    if (registrations_.size() == 1)
        panel->setFileTypeDescription(registrations_.front().displayName);
    if (const auto document = currentDocument())
        panel->setDirectoryURL(document->fileFolderURL());
    panel->setAllowsMultipleSelection(true);
    // Anything other than OK, such as cancelling, opens nothing.
    if (panel->runModal() != ModalResponseOK)
        return;
    openDocumentsWithContentsOfURLs(panel->URLs(), true);
}

void DocumentController::closeAllDocuments(CloseAllReply reply) {
    startReview(std::move(reply), true);
}

void DocumentController::reviewUnsavedDocuments(CloseAllReply reply) {
    startReview(std::move(reply), false);
}

void DocumentController::reviewBeforeTerminating(Application& application, CloseAllReply reply) {
    const std::weak_ptr<DocumentController> weakSelf =
        std::static_pointer_cast<DocumentController>(shared_from_this());
    const std::weak_ptr<Application> weakApplication =
        std::static_pointer_cast<Application>(application.shared_from_this());
    // The weak captures let the application and the controller go away while the review waits for
    // answers.
    reviewUnsavedDocuments([weakSelf, weakApplication, reply = std::move(reply)](bool mayClose) {
        const auto controller = weakSelf.lock();
        const auto terminating = weakApplication.lock();
        // The end of the session may have stopped the application during the review.
        if (mayClose && controller && terminating && terminating->isRunning())
            for (const auto& document : std::vector(controller->documents()))
                document->close();
        if (reply)
            reply(mayClose);
    });
}

void DocumentController::startReview(CloseAllReply reply, bool closes) {
    // A review is already running: the new request is refused at once and the running one goes on
    // untouched.
    if (review_) {
        if (reply)
            reply(false);
        return;
    }
    review_ = std::make_shared<Review>();
    review_->reply = std::move(reply);
    review_->closes = closes;
    // The waiting list is taken now; in a closing round it holds every document, otherwise the
    // edited ones not yet cleared.
    for (const auto& document : documents())
        if (needsReview(document))
            review_->waiting.push_back(document);
    continueReview();
}

bool DocumentController::needsReview(const std::shared_ptr<Document>& document) const {
    // Covers documents that expired or were removed while waiting; a null from an expired weak
    // pointer counts as gone.
    if (!document || std::ranges::find(documents(), document) == documents().end())
        return false;
    if (review_->closes)
        return true;
    // A document that already agreed to close is not asked again, even though it stays edited.
    return document->isDocumentEdited() &&
           std::ranges::none_of(review_->mayClose,
                                [&](const auto& weak) { return weak.lock() == document; });
}

// The user may edit another window while one asks.
bool DocumentController::queueDocumentsEditedMeanwhile() {
    // A closing round never looks again. An asking round queues documents edited since;
    // needsReview skips those that already agreed, so the round ends once every edited document
    // has agreed.
    if (review_->closes)
        return false;
    for (const auto& document : documents())
        if (needsReview(document))
            review_->waiting.push_back(document);
    return !review_->waiting.empty();
}

void DocumentController::continueReview() {
    const auto keepAlive = shared_from_this();
    reviewing_ = true;
    // The loop stops while a document is being asked, or when a refusal inside
    // canCloseDocumentWithDelegate has already ended the review.
    while (review_ && !review_->asking) {
        // Only when the queue is empty is the list scanned again for documents edited meanwhile.
        if (review_->waiting.empty() && !queueDocumentsEditedMeanwhile()) {
            reviewing_ = false;
            finishReview(true);
            return;
        }
        // Removed from the queue before asking, so an answer given synchronously resumes with the
        // next document.
        const auto document = review_->waiting.front().lock();
        review_->waiting.erase(review_->waiting.begin());
        if (!needsReview(document))
            continue;
        // Only an edited document comes to the front; an unedited one in a closing round is asked
        // without showing it.
        if (document->isDocumentEdited())
            document->showWindows();
        review_->asking = document.get();
        const std::weak_ptr<DocumentController> weakSelf =
            std::static_pointer_cast<DocumentController>(shared_from_this());
        // The callback carries the review it belongs to, so reviewAnswered can discard a late
        // answer from a review that has since ended.
        document->canCloseDocumentWithDelegate(
            [weakSelf, review = review_](Document& asked, bool shouldClose) {
                if (const auto controller = weakSelf.lock())
                    controller->reviewAnswered(review, asked, shouldClose);
            });
    }
    reviewing_ = false;
}

void DocumentController::reviewAnswered(const std::shared_ptr<Review>& review, Document& document,
                                        bool shouldClose) {
    // Discards answers for an earlier review, or from a document that is no longer the one being
    // asked (for instance after removeDocument moved on).
    if (review != review_ || review->asking != &document)
        return;
    // Cleared before closing, so that removeDocument, should closing remove this document, does
    // not resume the review a second time.
    review->asking = nullptr;
    // A refusal ends the round with false; documents still waiting are neither asked nor closed.
    if (!shouldClose) {
        finishReview(false);
        return;
    }
    if (review->closes)
        document.close();
    else
        review->mayClose.push_back(document.self());
    // An answer given synchronously inside the loop leaves the resuming to the running loop.
    if (!reviewing_)
        continueReview();
}

void DocumentController::finishReview(bool didCloseAll) {
    // The reply is taken and the review cleared before calling, so the reply may start a new
    // review without being refused.
    const auto reply = std::move(review_->reply);
    review_.reset();
    if (reply)
        reply(didCloseAll);
}

void DocumentController::connectToApplication(const std::shared_ptr<Application>& application) {
    if (!application)
        return;
    const auto self = std::static_pointer_cast<DocumentController>(shared_from_this());
    const std::weak_ptr<DocumentController> weakSelf = self;
    const std::weak_ptr<Application> weakApplication = application;
    // The controller becomes the end of the responder chain, which is how the two actions reach
    // it.
    application->setFinalResponder(self);
    application->setLaunchHook([weakSelf, weakApplication] {
        const auto controller = weakSelf.lock();
        const auto launching = weakApplication.lock();
        if (controller && launching)
            controller->openUntitledDocumentAtLaunch(*launching);
    });
    application->setTerminationReview(
        [weakSelf, weakApplication](Application::TerminationReply reply) {
            const auto controller = weakSelf.lock();
            const auto terminating = weakApplication.lock();
            if (controller && terminating)
                controller->reviewBeforeTerminating(*terminating, std::move(reply));
            else
                reply(true);
        });
    application->setSessionEndSave([weakSelf] {
        const auto controller = weakSelf.lock();
        // A missing controller has nothing unsaved to report.
        return controller ? controller->saveDocumentsForSessionEnd() : std::vector<String>{};
    });
    // The observation is kept in a member, so autosaving on deactivation lasts as long as the
    // controller does.
    applicationActive_ = application->activeProperty().observe([weakSelf, weakApplication] {
        const auto controller = weakSelf.lock();
        const auto observed = weakApplication.lock();
        if (controller && observed && !observed->isActive())
            controller->autosaveDocuments();
    });
}

void DocumentController::openUntitledDocumentAtLaunch(Application& application) {
    // Files already opened during launch take the place of the untitled document.
    if (!documents().empty())
        return;
    const auto delegate = application.delegate();
    // Without a delegate the untitled document is opened.
    if (delegate && !delegate->applicationShouldOpenUntitledFile(application))
        return;
    std::optional<String> error;
    if (!openUntitledDocumentAndDisplay(true, error))
        (void)DocumentAlerts::failure(DocumentAlerts::couldNotBeMade(), error.value_or(u""))
            ->runModal();
}

void DocumentController::openUntitledDocumentIfNothingIsShown(Application& application) {
    // Does nothing once the application has stopped running, or when anything at all is visible.
    if (!application.isRunning() || application.showsWindowOrPanel())
        return;
    std::optional<String> error;
    if (!openUntitledDocumentAndDisplay(true, error))
        (void)DocumentAlerts::failure(DocumentAlerts::couldNotBeMade(), error.value_or(u""))
            ->runModal();
}

void DocumentController::autosaveDocuments() {
    // A copy, so the loop does not depend on the list staying unchanged while documents autosave.
    const auto open = documents();
    for (const auto& document : open)
        document->autosaveInPlaceIfNeeded();
}

std::vector<String> DocumentController::saveDocumentsForSessionEnd() {
    std::vector<String> unsaved;
    const auto open = documents();
    for (const auto& document : open)
        if (auto saved = document->saveInPlaceForSessionEnd(); !saved) {
            const auto window = document->windowForSheet();
            // A document without a window is named by its display name instead.
            const String title = window ? window->title() : document->displayName();
            // An entry reads like “Notes” was not saved. followed by the error's message.
            unsaved.push_back(DocumentAlerts::quoted(title) + u" was not saved. " +
                              saved.error().message);
        }
    return unsaved;
}

} // namespace platform
