/*
 * Turns the ending signals and the session manager's commit request into work done in the event
 * loop. The constructor opens a non-blocking pipe, watches its read end with a socket notifier and
 * installs the handler, which only records the signal and writes one byte. The notifier's slot
 * then drains the pipe and asks the application to end. The pipe and the flag live at file scope,
 * the only place the handler can reach them. The destructor puts back default handling before
 * closing the pipe.
 */
#include "gui/SessionEnd.h"

#include "platform/base/String.h"
#include "platform/ui/Application.h"
#include "platform/ui/Document.h"
#include "platform/ui/DocumentController.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QSessionManager>
#include <algorithm>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace gui {
namespace {

constexpr std::array<int, 3> endingSignals = {SIGTERM, SIGHUP, SIGINT};

// Shared with the handler, which may touch nothing else.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t signalReceived = 0;

// The flag is cleared only in the constructor, so any signal after the first takes this branch:
// default handling is restored and the signal raised again, and the program ends as that signal
// would end it.
void onSignal(int number) {
    if (signalReceived != 0) {
        (void)std::signal(number, SIG_DFL);
        (void)std::raise(number);
        return;
    }
    signalReceived = number;
    // The byte's value is never read; only the pipe's turning readable wakes the notifier.
    const char byte = 1;
    (void)!::write(signalPipe[1], &byte, 1);
}

void installHandlers(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, system calls the signal interrupts could fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : endingSignals)
        (void)::sigaction(number, &action, nullptr);
}

void tell(const std::vector<platform::String>& unsaved) {
    for (const auto& line : unsaved)
        std::cerr << "sealscribe: " << platform::toUtf8Lossy(line) << "\n";
}

} // namespace

SessionEnd::SessionEnd(std::shared_ptr<platform::Application> application)
    : application_(std::move(application)) {
    // When pipe2 fails, no handler is installed, the signals keep their default effect and
    // notifier_ stays null, which the destructor tests.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        signalReceived = 0;
        notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionEnd::signalled);
        installHandlers(onSignal);
    }
#ifndef QT_NO_SESSIONMANAGER
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &SessionEnd::commitData);
#endif
}

SessionEnd::~SessionEnd() {
    if (!notifier_)
        return;
    // Default handling comes back before the pipe closes, so a late signal cannot write to a
    // closed or reused descriptor.
    installHandlers(SIG_DFL);
    notifier_.reset();
    for (int& end : signalPipe) {
        ::close(end);
        end = -1;
    }
}

void SessionEnd::signalled() {
    char byte = 0;
    // The non-blocking read returns -1 once the pipe is empty, so the loop drains every pending
    // byte and never blocks.
    while (::read(signalPipe[0], &byte, 1) > 0) {
    }
    notifier_->setEnabled(false);
    tell(application_->terminateForSessionEnd());
}

void SessionEnd::commitData(QSessionManager& manager) {
    const auto unsaved = application_->saveForSessionEnd();
    const auto controller = platform::DocumentController::sharedDocumentController();
    const bool editedLeft = std::ranges::any_of(
        controller->documents(), [](const auto& document) { return document->isDocumentEdited(); });
    if (!editedLeft || !manager.allowsInteraction()) {
        tell(unsaved);
        return;
    }
    // The review's sheets need the event loop; the session manager waits for the answer.
    struct Review {
        bool replied = false;
        bool mayClose = true;
        QEventLoop loop;
    };
    // Shared with the callback, so its state outlives commitData for as long as the controller
    // keeps the callback.
    const auto review = std::make_shared<Review>();
    controller->reviewUnsavedDocuments([review](bool mayClose) {
        review->replied = true;
        review->mayClose = mayClose;
        review->loop.quit();
    });
    // The callback may answer at once, before exec; a quit called before exec would not stop it,
    // hence the flag.
    if (!review->replied)
        review->loop.exec();
    if (!review->mayClose)
        manager.cancel();
    manager.release();
}

} // namespace gui
