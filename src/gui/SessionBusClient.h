#pragma once

#include "platform/ui/DesktopRequest.h"

#include <functional>
#include <optional>

// The program's main sees this header without Qt's.
class QDBusConnection;
class QString;

namespace gui {

// Hands a request of the command line to the instance of the program that runs on the
// session bus, before this start makes any window (so it needs no display), and waits
// for its answer as long as it takes: an alert of the instance may wait for a person.
//
// The request may carry a password: it goes only to a name owner of the user's own. The
// bus tells whose connection owns the name, and the request is sent to that connection,
// not to the name, so that no other process can take the name in between.
class SessionBusClient {
public:
    // The Unix user of a connection of the bus, by its unique name; none when the bus
    // cannot tell.
    using UserOfConnection =
        std::function<std::optional<unsigned>(QDBusConnection& bus, const QString& uniqueName)>;

    // The exit status (0 once performed, else 1 with the reason on stderr); none when no
    // instance runs, or there is no session bus, and this start must be the program.
    [[nodiscard]] static std::optional<int> forward(const platform::DesktopRequest& request);
    // The same on a connected bus, with the answer to whose connection owns the name
    // (the bus's GetConnectionUnixUser unless given).
    [[nodiscard]] static std::optional<int> forwardOn(QDBusConnection& bus,
                                                      const platform::DesktopRequest& request,
                                                      const UserOfConnection& userOf = busUserOf);

    // What the bus says: GetConnectionUnixUser.
    [[nodiscard]] static std::optional<unsigned> busUserOf(QDBusConnection& bus,
                                                           const QString& uniqueName);
};

} // namespace gui
