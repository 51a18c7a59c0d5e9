#include "gui/GuiApplication.h"
#include "gui/SessionBusClient.h"
#include "interface/ApplicationMain.h"
#include "platform/system/CoreDumps.h"
#include "platform/ui/CommandLine.h"
#include "platform/ui/Environment.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Before any secret is read (a password comes with the command line's request): no core
// file may hold one. A debug build keeps them when asked, for a crash to be examined.
void forbidCoreDumps() {
#ifndef NDEBUG
    if (std::getenv("SEALSCRIBE_ALLOW_CORE_DUMPS"))
        return;
#endif
    if (const auto forbidden = platform::CoreDumps::forbid(); !forbidden)
        std::cerr << "sealscribe: core files could not be forbidden: "
                  << platform::toUtf8Lossy(forbidden.error().message) << "\n";
}

} // namespace

int main(int argc, char** argv) {
    forbidCoreDumps();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto request = platform::CommandLine::read(arguments, STDIN_FILENO);
    if (!request) {
        std::cerr << request.error().message;
        return request.error().exitStatus;
    }
    // A running instance performs it, and this start makes no window.
    if (const auto status = gui::SessionBusClient::forward(*request))
        return *status;

    // The program's shared objects, ended before it exits.
    platform::Environment environment;
    return ApplicationMain([&request](int, char** programArgv,
                                      const std::shared_ptr<platform::Application>& application) {
               // Qt sees only the program's name: a file may be called -style.
               return gui::runApplication(1, programArgv, application, std::move(*request));
           })
        .run(argc, argv);
}
