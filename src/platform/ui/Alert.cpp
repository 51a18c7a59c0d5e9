/*
 * An alert keeps its texts and button titles and is shown in one of two ways. As a sheet, it is
 * held through an AlertPanel that sheet_ points to weakly. Application-modal, the application's
 * runner drives it until userPressButton sets modalResponse_. isShown and userPressButton check
 * runningModal_ to choose which of these two paths they act on.
 */
#include "platform/ui/Alert.h"

#include "platform/base/ProgrammingError.h"
#include "platform/ui/AlertPanel.h"
#include "platform/ui/Application.h"

#include <algorithm>

namespace platform {

Alert::Alert() = default;

void Alert::addDefaultButton() {
    if (buttonTitles_.empty())
        buttonTitles_.push_back(u"OK");
}

std::optional<std::size_t> Alert::cancelButtonIndex() const {
    // The titles are tried in this order, so "Cancel" wins over "Later" and "Close" when several
    // are present.
    for (const char16_t* title : {u"Cancel", u"Later", u"Close"})
        if (const auto found = std::ranges::find(buttonTitles_, title);
            found != buttonTitles_.end())
            return static_cast<std::size_t>(found - buttonTitles_.begin());
    // A single button of any title is also the cancel button.
    if (buttonTitles_.size() == 1)
        return 0;
    return std::nullopt;
}

void Alert::beginSheetModalForWindow(const std::shared_ptr<Window>& window,
                                     CompletionHandler handler) {
    if (!window) {
        // Without a window the handler still runs, after the modal run has returned.
        const ModalResponse answer = runModal();
        if (handler)
            handler(answer);
        return;
    }
    addDefaultButton();
    // sheet_ is only weak, so once the panel is gone the alert no longer counts as shown.
    auto panel = std::make_shared<AlertPanel>(std::static_pointer_cast<Alert>(shared_from_this()));
    sheet_ = panel;
    window->beginSheet(panel, [handler = std::move(handler)](ModalResponse returnCode) {
        if (handler)
            handler(returnCode);
    });
}

ModalResponse Alert::runModal() {
    // A nested run would share runningModal_ and modalResponse_ with the outer one.
    if (runningModal_)
        programmingError("an alert was run modally while it is already running modally");
    addDefaultButton();
    // Holds the alert while the modal loop runs, in case the caller drops it; an alert not owned
    // by a shared_ptr gives null here instead of throwing.
    const auto keepAlive = weak_from_this().lock();
    runningModal_ = true;
    // Clearing an earlier answer keeps it from ending this run at once, and isShown reads the
    // empty value as still waiting.
    modalResponse_.change(std::nullopt);
    Application::sharedApplication()->runModalForAlert(*this);
    runningModal_ = false;
    // A run that ends with no button pressed answers ModalResponseAbort.
    return modalResponse_.get().value_or(ModalResponseAbort);
}

bool Alert::isShown() const {
    if (runningModal_)
        return !modalResponse_.get();
    const auto panel = sheet_.lock();
    return panel && panel->sheetParent();
}

bool Alert::userPressButton(std::size_t index) {
    if (index >= buttonTitles_.size() || !isShown())
        return false;
    // The index gives the answer: with the first button answering 1000, index 2 answers 1002.
    const ModalResponse answer = AlertFirstButtonReturn + static_cast<ModalResponse>(index);
    if (runningModal_) {
        modalResponse_.set(answer);
        return true;
    }
    const auto panel = sheet_.lock();
    // isShown has already checked that the panel and its parent window exist.
    panel->sheetParent()->endSheet(panel, answer);
    return true;
}

bool Alert::userPressButton(const String& title) {
    // With duplicate titles, the first one is pressed.
    const auto found = std::find(buttonTitles_.begin(), buttonTitles_.end(), title);
    if (found == buttonTitles_.end())
        return false;
    return userPressButton(static_cast<std::size_t>(found - buttonTitles_.begin()));
}

} // namespace platform
