// The program as main starts it, which once launched works as a user would: it unlocks the
// document named on its command line with the password read from its standard input,
// types into it, makes an untitled document of some text, and then says "ready" on its
// standard output. The end-to-end test then ends it with a signal.
#include "document/MyDocument.h"
#include "gui/GuiApplication.h"
#include "interface/ApplicationMain.h"
#include "platform/base/OperationQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/Environment.h"
#include "platform/ui/TextView.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

void workAsAUser(const std::string& password) {
    const auto controller = platform::DocumentController::sharedDocumentController();
    const auto opened = controller->documents();
    for (const auto& document : opened)
        if (const auto locked = std::dynamic_pointer_cast<MyDocument>(document);
            locked && locked->unlockWithPassword(platform::fromUtf8(password).value_or(u"")))
            locked->myTextView()->userTypeText(u" Typed before the signal.");
    std::optional<platform::String> error;
    if (const auto untitled = std::dynamic_pointer_cast<MyDocument>(
            controller->openUntitledDocumentAndDisplay(true, error)))
        untitled->setContentAsText(u"Pasted text");
    std::cout << "ready" << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    std::string password;
    std::getline(std::cin, password);
    platform::Environment environment;
    platform::Observation launched;
    return ApplicationMain([&](int, char** programArgv,
                               const std::shared_ptr<platform::Application>& application) {
               launched = application->runningProperty().observe([&password, application] {
                   if (application->isRunning())
                       platform::OperationQueue::mainQueue().addOperationWithBlock(
                           [&password] { workAsAUser(password); });
               });
               return gui::runApplication(1, programArgv, application);
           })
        .run(argc, argv);
}
