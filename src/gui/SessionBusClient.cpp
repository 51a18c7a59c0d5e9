/*
 * Hands a desktop request to an instance that already owns the service's name on the session bus,
 * so that this start need not run as the program. forward makes a short-lived core application and
 * a named connection, and then disconnects. forwardOn checks who owns the name and whether it is
 * this process's user, then sends a blocking call that call builds for the request's kind. The
 * result is an exit status, or nullopt when no instance took the request and this start should go
 * on as the program.
 */
#include "gui/SessionBusClient.h"

#include "gui/QtString.h"
#include "gui/SessionBusService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <climits>
#include <iostream>
#include <string>
#include <unistd.h>

namespace gui {
namespace {

constexpr auto connectionName = "sealscribe-forward";

QDBusMessage call(const platform::DesktopRequest& request, const QString& destination) {
    using Kind = platform::DesktopRequest::Kind;
    // After the switch, a kind outside the enumeration falls back to "Open".
    const auto method = [&request] {
        switch (request.kind) {
        case Kind::openFiles:
            return "Open";
        case Kind::newFromText:
            return "NewDocumentFromText";
        case Kind::newFromSelection:
            return "NewDocumentFromSelection";
        case Kind::unlock:
            return "OpenAndUnlock";
        }
        return "Open";
    }();
    auto message = QDBusMessage::createMethodCall(
        destination, QString::fromLatin1(SessionBusService::objectPath),
        QString::fromLatin1(SessionBusService::interfaceName), QString::fromLatin1(method));
    // The arguments by kind: a list of paths, the text's raw bytes, none, or the first path and
    // the password.
    switch (request.kind) {
    case Kind::openFiles: {
        QStringList paths;
        for (const auto& path : request.paths)
            paths.push_back(toQString(path));
        message << paths;
        break;
    }
    case Kind::newFromText:
        message << QByteArray(reinterpret_cast<const char*>(request.text.data()),
                              static_cast<qsizetype>(request.text.size()));
        break;
    case Kind::newFromSelection:
        break;
    case Kind::unlock:
        // The unlock request needs at least one path, since front() is read without a check.
        message << toQString(request.paths.front()) << toQString(request.password);
        break;
    }
    // The instance may start without its name: it then runs as a program of its own.
    message.setAutoStartService(false);
    return message;
}

// Writes the reason to standard error and gives exit status 1.
int refuse(const std::string& reason) {
    std::cerr << "sealscribe: " << reason << "; the request was not sent.\n";
    return 1;
}

} // namespace

std::optional<unsigned> SessionBusClient::busUserOf(QDBusConnection& bus,
                                                    const QString& uniqueName) {
    // An invalid reply from the bus, as when the name has no owner, becomes nullopt.
    const auto uid = bus.interface()->serviceUid(uniqueName);
    return uid.isValid() ? std::optional<unsigned>(uid.value()) : std::nullopt;
}

// Status 0 when the owner answered, 1 when the request was refused or the call failed, and nullopt
// when the bus is not connected or no one owns the name.
std::optional<int> SessionBusClient::forwardOn(QDBusConnection& bus,
                                               const platform::DesktopRequest& request,
                                               const UserOfConnection& userOf) {
    if (!bus.isConnected())
        return std::nullopt;
    const auto owner =
        bus.interface()->serviceOwner(QString::fromLatin1(SessionBusService::serviceName));
    if (!owner.isValid() || owner.value().isEmpty())
        return std::nullopt;
    const auto uid = userOf(bus, owner.value());
    if (!uid)
        return refuse("the session bus does not tell whose program owns the name " +
                      std::string(SessionBusService::serviceName));
    // A request, which may carry a password, is sent only to a program whose bus user is the real
    // user of this process.
    if (*uid != ::getuid())
        return refuse("the name " + std::string(SessionBusService::serviceName) +
                      " on the session bus is owned by a program of another user (uid " +
                      std::to_string(*uid) + ")");
    // Blocks until the reply comes, with the largest timeout that Qt's int milliseconds allow.
    const QDBusMessage reply = bus.call(call(request, owner.value()), QDBus::Block, INT_MAX);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return 0;
    // Gone between the question and the call: this start becomes the program.
    if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return std::nullopt;
    // Any other error is reported as the bus gave it, with exit status 1.
    std::cerr << "sealscribe: " << reply.errorMessage().toStdString() << "\n";
    return 1;
}

std::optional<int> SessionBusClient::forward(const platform::DesktopRequest& request) {
    // The bus connection wants an application object; a core one needs no display.
    int argc = 1;
    char name[] = "sealscribe";
    char* argv[] = {name, nullptr};
    std::optional<int> status;
    {
        const QCoreApplication core(argc, argv);
        auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                 QString::fromLatin1(connectionName));
        status = forwardOn(bus, request);
        // The named connection is dropped while the application object still exists, before the
        // block ends and destroys it.
        QDBusConnection::disconnectFromBus(QString::fromLatin1(connectionName));
    }
    return status;
}

} // namespace gui
