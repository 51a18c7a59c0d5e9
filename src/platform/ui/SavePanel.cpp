/*
 * Runs a save panel either as a sheet on a window or application-modal, starting each time in the
 * folder PanelFolders gives. The user's entry points pass through acceptedURLs, which subclasses
 * may override, then through the replace question, and end in answer. answer records the folder,
 * tells URLs observers, and either ends the sheet or stops the modal run. During a modal run,
 * modalResponse_ holds both the result and the sign that the panel has been answered.
 */
#include "platform/ui/SavePanel.h"

#include "platform/base/FileManager.h"
#include "platform/base/ProgrammingError.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Environment.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PathExtension.h"

namespace platform {

std::shared_ptr<SavePanel> SavePanel::savePanel() {
    return std::make_shared<SavePanel>();
}

SavePanel::SavePanel() = default;

std::optional<URL> SavePanel::URL() const {
    if (urls_.empty())
        return std::nullopt;
    return urls_.front();
}

void SavePanel::beginSheetModalForWindow(const std::shared_ptr<Window>& window,
                                         CompletionHandler handler) {
    if (!window) {
        const ModalResponse result = runModal();
        if (handler)
            handler(result);
        return;
    }
    // Clears any earlier answer, so URL() is none until this showing is answered.
    urls_.clear();
    placeInStartingFolder();
    window->beginSheet(std::static_pointer_cast<Window>(shared_from_this()),
                       [handler = std::move(handler)](ModalResponse result) {
                           if (handler)
                               handler(result);
                       });
}

ModalResponse SavePanel::runModal() {
    if (runningModal_)
        programmingError("a panel was run modally while it is already running modally");
    // Keeps the panel alive through the modal run even if its owners let go of it.
    const auto keepAlive = shared_from_this();
    urls_.clear();
    placeInStartingFolder();
    runningModal_ = true;
    modalResponse_.reset();
    Application::sharedApplication()->runModalForPanel(*this);
    runningModal_ = false;
    // A run that ends without an answer reports ModalResponseAbort.
    return modalResponse_.value_or(ModalResponseAbort);
}

bool SavePanel::isShown() const {
    // While modal, the panel counts as shown only until it is answered; otherwise it is shown
    // while attached as a sheet.
    if (runningModal_)
        return !modalResponse_;
    return sheetParent() != nullptr;
}

bool SavePanel::userChoose(const String& path) {
    return userChoosePaths({path});
}

bool SavePanel::userChoosePaths(const std::vector<String>& paths) {
    if (!isShown())
        return false;
    auto urls = acceptedURLs(paths);
    if (!urls)
        return false;
    // Only the first URL is checked; a save panel accepts exactly one.
    if (asksBeforeReplacing() && !userAllowsReplacing(urls->front()))
        return false;
    // The question may have outlived the panel.
    if (!isShown())
        return false;
    urls_ = std::move(*urls);
    answer(ModalResponseOK);
    return true;
}

bool SavePanel::userAllowsReplacing(const platform::URL& url) const {
    const auto path = url.path();
    if (!path || !FileManager::defaultManager().fileExistsAtPath(*path))
        return true;
    const auto alert = std::make_shared<Alert>();
    alert->setAlertStyle(AlertStyle::Warning);
    alert->setMessageText(u"A file named \u201c" + url.lastPathComponent().value_or(*path) +
                          u"\u201d already exists. Do you want to replace it?");
    alert->setInformativeText(u"Replacing it will overwrite its contents.");
    alert->addButtonWithTitle(u"Cancel");
    alert->addButtonWithTitle(u"Replace");
    // Only the second button, Replace, allows it; Cancel or any other end of the alert refuses.
    return alert->runModal() == AlertSecondButtonReturn;
}

bool SavePanel::userCancel() {
    if (!isShown())
        return false;
    urls_.clear();
    answer(ModalResponseCancel);
    return true;
}

void SavePanel::placeInStartingFolder() {
    setDirectoryURL(Environment::current().panelFolders.startingFolder(directoryURL()));
}

void SavePanel::answer(ModalResponse result) {
    // Only an OK with a chosen file is remembered, so a cancel leaves the next starting folder as
    // it was.
    if (result == ModalResponseOK && !urls_.empty())
        Environment::current().panelFolders.userChose(urls_.front());
    URLs_.changed();
    if (runningModal_) {
        modalResponse_ = result;
        return;
    }
    // Not modal, so the panel is a sheet; every caller has checked isShown, and with it
    // sheetParent, just before.
    sheetParent()->endSheet(std::static_pointer_cast<Window>(shared_from_this()), result);
}

std::optional<URL> SavePanel::resolvedURL(const String& path) const {
    if (path.empty())
        return std::nullopt;
    // E.g. folder /docs and path "notes.txt" give /docs/notes.txt; a path starting with "/" is
    // taken as it stands.
    if (const auto directory = directoryURL(); path.front() != u'/' && directory) {
        if (auto folder = directory->path()) {
            if (!folder->ends_with(u'/'))
                folder->push_back(u'/');
            return platform::URL::fileURLWithPath(*folder + path);
        }
    }
    return platform::URL::fileURLWithPath(path);
}

std::optional<std::vector<URL>> SavePanel::acceptedURLs(const std::vector<String>& paths) const {
    // Refuses more or fewer than one path, an empty path, and a path ending in "/", which names a
    // folder.
    if (paths.size() != 1 || paths.front().empty() || paths.front().ends_with(u'/'))
        return std::nullopt;
    String path = paths.front();
    // E.g. with types {"txt"}, "notes" becomes "notes.txt" and "notes.md" becomes "notes.md.txt";
    // with no types every path is allowed, so front() is never read from an empty list.
    if (!PathExtension::isAllowed(path, allowedFileTypes()))
        path += u"." + allowedFileTypes().front();
    auto url = resolvedURL(path);
    const String resolved = url ? url->path().value_or(u"") : u"";
    bool isDirectory = false;
    // An existing folder is refused unless it is a package such as an .rtfd, which is saved over
    // as one file.
    if (!url || (FileManager::defaultManager().fileExistsAtPath(resolved, &isDirectory) &&
                 isDirectory && !PathExtension::isPackage(resolved)))
        return std::nullopt;
    return std::vector<platform::URL>{*url};
}

} // namespace platform
