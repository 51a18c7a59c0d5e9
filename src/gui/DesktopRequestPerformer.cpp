/*
 * Performs the desktop's requests: open files, a new document from given text or from the primary
 * selection, and unlock a document. Each request is answered through its completion with an error
 * text, or none on success. While the application runs a modal session, or earlier requests still
 * wait, a request joins a queue in arrival order. The observation of the modal property drains
 * that queue once the session ends, in an operation posted to the main queue that runs only while
 * the weak pointer taken from alive_ still locks. The selection's failures are also shown in an
 * alert.
 */
#include "gui/DesktopRequestPerformer.h"

#include "platform/base/OperationQueue.h"
#include "platform/base/URL.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandLine.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScriptCommand.h"
#include "platform/ui/ServicesRegistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <new>

namespace gui {
namespace {

using Kind = platform::DesktopRequest::Kind;

// What the user selected last (PRIMARY), as bytes of text; none when nobody owns it or
// it holds no text. Never the clipboard: it may hold a copied password.
std::optional<platform::Data> selectedText() {
    // Where the platform has no selection clipboard there is nothing to read.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return std::nullopt;
    const QMimeData* mime = clipboard->mimeData(QClipboard::Selection);
    if (!mime)
        return std::nullopt;
    QByteArray bytes;
    // Raw text/plain bytes are preferred; otherwise the text is taken and encoded as UTF-8.
    if (mime->hasFormat(QStringLiteral("text/plain")))
        bytes = mime->data(QStringLiteral("text/plain"));
    else if (mime->hasText())
        bytes = mime->text().toUtf8();
    else
        return std::nullopt;
    return platform::Data(bytes.begin(), bytes.end());
}

// A text of up to 64 MiB is copied and converted several times over: a failure to find
// the memory fails the request rather than ending the program with every window.
platform::ServicesRegistry::Outcome makeDocumentOfText(platform::Pasteboard& pboard) {
    try {
        // Both kinds of text request end here: the pasteboard carries the text to the registered
        // service that makes the document.
        return platform::ServicesRegistry::shared().performService(
            DesktopRequestPerformer::servicesProvider, DesktopRequestPerformer::servicesMessage,
            pboard);
    } catch (const std::bad_alloc&) {
        return {true, u"There is not enough memory for the text."};
    }
}

// A desktop action has no terminal to tell.
void showAlert(const platform::String& text) {
    // The alert runs modally from a later operation on the main queue, after the caller has
    // already answered its completion.
    platform::OperationQueue::mainQueue().addOperationWithBlock([text] {
        const auto alert = std::make_shared<platform::Alert>();
        alert->setMessageText(text);
        (void)alert->runModal();
    });
}

} // namespace

DesktopRequestPerformer::DesktopRequestPerformer(std::shared_ptr<platform::Application> application)
    : application_(std::move(application)) {
    modalChanged_ = application_->modalProperty().observe([this] {
        // Nothing is posted while a modal session still runs or when no request waits.
        if (application_->isRunningModal() || waiting_.empty())
            return;
        // After the event that ended the session, outside its nested loop.
        platform::OperationQueue::mainQueue().addOperationWithBlock(
            [this, alive = std::weak_ptr(alive_)] {
                if (alive.lock())
                    performWaiting();
            });
    });
}

DesktopRequestPerformer::~DesktopRequestPerformer() = default;

void DesktopRequestPerformer::perform(platform::DesktopRequest request, Completion completion) {
    // A request also waits when others wait, so requests are never performed out of order.
    if (application_->isRunningModal() || !waiting_.empty()) {
        waiting_.push_back({std::move(request), std::move(completion)});
        return;
    }
    performNow(request, std::move(completion));
}

void DesktopRequestPerformer::performWaiting() {
    // The loop stops if a performed request starts another modal session; the rest wait for that
    // session's end.
    while (!waiting_.empty() && !application_->isRunningModal()) {
        Pending next = std::move(waiting_.front());
        waiting_.pop_front();
        performNow(next.request, std::move(next.completion));
    }
}

void DesktopRequestPerformer::performNow(const platform::DesktopRequest& request,
                                         Completion completion) {
    switch (request.kind) {
    case Kind::openFiles:
        // Only open takes the completion by value: it moves it into the callback of an
        // asynchronous open, while the other cases answer before returning.
        open(request, std::move(completion));
        break;
    case Kind::newFromText:
        newDocumentFromText(request.text, completion);
        break;
    case Kind::newFromSelection:
        newDocumentFromSelection(completion);
        break;
    case Kind::unlock:
        unlock(request, completion);
        break;
    }
}

void DesktopRequestPerformer::newDocumentFromText(const platform::Data& text,
                                                  const Completion& completion) {
    // The size is checked before the text is copied onto the pasteboard.
    if (text.size() > platform::CommandLine::maximumTextLength) {
        completion(u"The text is larger than 64 MiB.");
        return;
    }
    platform::Pasteboard pboard;
    pboard.setData(text, platform::Pasteboard::stringType);
    const auto outcome = makeDocumentOfText(pboard);
    completion(outcome.error);
}

void DesktopRequestPerformer::newDocumentFromSelection(const Completion& completion) {
    platform::Pasteboard pboard;
    const auto text = selectedText();
    if (text && text->size() > platform::CommandLine::maximumTextLength) {
        const platform::String failure = u"The selection is larger than 64 MiB.";
        completion(failure);
        showAlert(failure);
        return;
    }
    // Without a selection the pasteboard stays empty and the service is still asked; any error it
    // answers is shown as an alert.
    if (text)
        pboard.setData(*text, platform::Pasteboard::stringType);
    const auto outcome = makeDocumentOfText(pboard);
    completion(outcome.error);
    if (outcome.error)
        showAlert(*outcome.error);
}

void DesktopRequestPerformer::open(const platform::DesktopRequest& request, Completion completion) {
    const auto controller = platform::DocumentController::sharedDocumentController();
    // Started again with no file, as from the desktop's launcher: a new window shows that
    // it was heard.
    if (request.paths.empty()) {
        std::optional<platform::String> error;
        (void)controller->openUntitledDocumentAndDisplay(true, error);
        completion(error);
        return;
    }
    std::vector<platform::URL> urls;
    platform::String unnamed;
    // A path that yields no file URL is skipped, and only the first such path is named. For paths
    // a, x, y where x and y yield none, a is opened and the message reads "Cannot open x.".
    for (const auto& path : request.paths) {
        if (auto url = platform::URL::fileURLWithPath(path))
            urls.push_back(std::move(*url));
        else if (unnamed.empty())
            unnamed = u"Cannot open " + path + u".";
    }
    // Whatever the number of files, one alert and one answer.
    controller->openDocumentsWithContentsOfURLs(
        urls, true,
        [unnamed,
         completion = std::move(completion)](const std::optional<platform::String>& error) {
            // The bad path's message comes first, joined by a newline to any error from opening
            // the others.
            if (unnamed.empty())
                completion(error);
            else
                completion(error ? unnamed + u"\n" + *error : unnamed);
        });
}

void DesktopRequestPerformer::unlock(const platform::DesktopRequest& request,
                                     const Completion& completion) {
    platform::Dictionary arguments{{u"password", platform::Value(request.password)}};
    // The document is named by the first path, and the reply's error number 0 means it was
    // unlocked.
    const bool known = platform::ScriptCommand::executeCommandNamed(
        unlockCommand, platform::Value(request.paths.front()), std::move(arguments),
        [completion](const platform::ScriptCommand::Reply& reply) {
            if (reply.errorNumber == 0)
                completion(std::nullopt);
            else
                completion(reply.errorString.value_or(u"The document was not unlocked."));
        });
    // A false answer means no command of that name exists, and the request is answered with that
    // failure.
    if (!known)
        completion(u"The program has no command to unlock a document.");
}

} // namespace gui
