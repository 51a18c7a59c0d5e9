/*
 * Runs print operations through the environment's presenter and keeps the pending ones in the
 * environment, so that closing a window can cancel them. Construction fixes the job title and the
 * proposed PDF file. runOperation registers the operation and hands it over. complete and cancel
 * both go through finish, which acts only on the first answer.
 */
#include "platform/ui/PrintOperation.h"

#include "platform/ui/Environment.h"
#include "platform/ui/PathExtension.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

void PrintOperation::setPresenter(Presenter presenter) {
    Environment::current().printPresenter = std::move(presenter);
}

std::shared_ptr<PrintOperation> PrintOperation::printOperationWithView(std::shared_ptr<View> view) {
    return std::make_shared<PrintOperation>(std::move(view));
}

PrintOperation::PrintOperation(std::shared_ptr<View> view)
    : view_(std::move(view)), printInfo_(*PrintInfo::sharedPrintInfo()) {
    const auto window = view_ ? view_->window() : nullptr;
    jobTitle_ = window && !window->title().empty() ? window->title() : u"Untitled";
    const auto file = window ? window->representedURL() : std::nullopt;
    const auto folder = Environment::current().panelFolders.startingFolder(
        file ? PanelFolders::folderOf(*file) : std::nullopt);
    if (auto path = folder.path()) {
        if (!path->ends_with(u'/'))
            path->push_back(u'/');
        // E.g. the title "notes.txt" with the window's file in /docs gives /docs/notes.pdf; an
        // untitled window gives Untitled.pdf in the panels' starting folder.
        pdfFileURL_ =
            URL::fileURLWithPath(*path + PathExtension::deletingExtension(jobTitle_) + u".pdf");
    }
}

void PrintOperation::runOperation(Completion completion) {
    completion_ = std::move(completion);
    auto& environment = Environment::current();
    const auto shown = environment.printPresenter;
    // With no presenter the operation is cancelled at once, so the completion still runs, with
    // false.
    if (!shown) {
        cancel();
        return;
    }
    const auto self = std::static_pointer_cast<PrintOperation>(shared_from_this());
    // Registered before the presenter runs, since a presenter may answer at once.
    environment.pendingPrintOperations.add(self);
    shown(self);
}

void PrintOperation::cancelOperationsOfWindow(const Window& window) {
    Environment::current().pendingPrintOperations.cancelOfWindow(window);
}

bool PrintOperation::belongsTo(const Window& window) const {
    return view_ && view_->window().get() == &window;
}

void PrintOperation::complete() {
    finish(State::Printed);
}

void PrintOperation::cancel() {
    finish(State::Cancelled);
}

void PrintOperation::finish(State state) {
    // A second answer, or an answer after cancelOperationsOfWindow, is ignored.
    if (this->state() != State::Pending)
        return;
    Environment::current().pendingPrintOperations.remove(*this);
    state_.set(state);
    // Moved out, so the completion runs at most once and is released.
    if (auto completion = std::move(completion_))
        completion(state == State::Printed);
}

} // namespace platform
