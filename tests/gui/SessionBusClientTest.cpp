/*
 * Tests that a later start forwards its request over the session bus only to a name owner it can
 * tell is of the same user. The fixture runs a private dbus-daemon and opens two connections to
 * it. On program_ a ListeningProgram is exported and the service name is taken; through start_,
 * SessionBusClient::forwardOn sends. The listener lives in a thread of its own so it can answer
 * while forwardOn blocks the test's thread. The user-of-connection callback can be swapped to
 * report any uid for the owner's unique name.
 */
#include "gui/SessionBusClient.h"

#include "gui/SessionBusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using gui::SessionBusService;

// What a program that took the name hears. It answers in a thread of its own: the client
// blocks the test's thread until the answer comes.
class ListeningProgram : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "example.sealscribe.Sealscribe")

public:
    // Returns a copy taken under the lock, since the slots append from the listener's thread.
    QStringList heard() const {
        const QMutexLocker lock(&mutex_);
        return heard_;
    }

public Q_SLOTS:
    Q_SCRIPTABLE void Open(const QStringList& paths) {
        const QMutexLocker lock(&mutex_);
        heard_ += paths;
    }
    // Records path then password, so the test can check that both arrived and in that order.
    Q_SCRIPTABLE void OpenAndUnlock(const QString& path, const QString& password) {
        const QMutexLocker lock(&mutex_);
        heard_ << path << password;
    }

private:
    mutable QMutex mutex_;
    QStringList heard_;
};

// Two connections to a session bus of the test's own: the program's and a later start's.
class SessionBusClientTest : public testing::Test {
protected:
    SessionBusClientTest() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        EXPECT_TRUE(daemon_.waitForReadyRead(10000)) << "no dbus-daemon";
        // With --print-address the daemon's first line of output is its address. The connection
        // names program and start let the destructor close each by name.
        const QString address = QString::fromUtf8(daemon_.readLine().trimmed());
        program_ = QDBusConnection::connectToBus(address, QStringLiteral("program"));
        start_ = QDBusConnection::connectToBus(address, QStringLiteral("start"));
        EXPECT_TRUE(program_.isConnected() && start_.isConnected()) << address.toStdString();
        // Moved out of the test's thread before the name is taken, so the listener can answer the
        // call that forwardOn waits on.
        listener_->moveToThread(&thread_);
        thread_.start();
    }
    // Disconnects both names before stopping the thread, and deletes the listener only once its
    // thread has finished; the daemon goes last.
    ~SessionBusClientTest() override {
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        QDBusConnection::disconnectFromBus(QStringLiteral("start"));
        thread_.quit();
        thread_.wait();
        listener_.reset();
        daemon_.terminate();
        daemon_.waitForFinished();
    }

    void takeTheName() {
        // Only the Q_SCRIPTABLE slots are exported. The object is registered before the name is
        // claimed, so a request that arrives on the name finds it.
        ASSERT_TRUE(program_.registerObject(QString::fromLatin1(SessionBusService::objectPath),
                                            listener_.get(),
                                            QDBusConnection::ExportScriptableSlots));
        ASSERT_TRUE(program_.registerService(QString::fromLatin1(SessionBusService::serviceName)));
    }

    // The exit status of a start that forwards the request, and what it told stderr.
    std::optional<int> forward(
        const platform::DesktopRequest& request, std::string& told,
        const gui::SessionBusClient::UserOfConnection& userOf = gui::SessionBusClient::busUserOf) {
        testing::internal::CaptureStderr();
        // forwardOn returns an exit status when it dealt with the request, and no value when no
        // program owns the name.
        const auto status = gui::SessionBusClient::forwardOn(start_, request, userOf);
        told = testing::internal::GetCapturedStderr();
        return status;
    }

    static platform::DesktopRequest unlockRequest() {
        platform::DesktopRequest request;
        request.kind = platform::DesktopRequest::Kind::unlock;
        request.paths = {u"/home/u/Diary.sealscribe"};
        request.password = u"orchid7";
        return request;
    }

    QProcess daemon_;
    QDBusConnection program_{QStringLiteral("none")};
    QDBusConnection start_{QStringLiteral("none")};
    QThread thread_;
    std::unique_ptr<ListeningProgram> listener_ = std::make_unique<ListeningProgram>();
};

// On a bus that admits other users, one of them may take the name first: the password
// must not reach it. The bus's own answer is honest here, as every connection is the
// test's; the answers of another user's are given.
TEST_F(SessionBusClientTest, ARequestGoesOnlyToAProgramOfTheUsersOwn) {
    takeTheName();
    std::vector<QString> asked;
    // Builds a callback that records the unique name it is asked about and reports the given uid,
    // or none.
    const auto answering = [&asked](std::optional<unsigned> uid) {
        return [&asked, uid](QDBusConnection&, const QString& uniqueName) {
            asked.push_back(uniqueName);
            return uid;
        };
    };
    std::string told;
    // Any uid other than the test's own stands for another user.
    const unsigned other = ::getuid() + 1;
    EXPECT_EQ(forward(unlockRequest(), told, answering(other)), 1);
    EXPECT_EQ(told, "sealscribe: the name example.sealscribe.Sealscribe on the session bus is "
                    "owned by a program of another user (uid " +
                        std::to_string(other) + "); the request was not sent.\n");
    EXPECT_EQ(forward(unlockRequest(), told, answering(std::nullopt)), 1);
    EXPECT_EQ(told, "sealscribe: the session bus does not tell whose program owns the name "
                    "example.sealscribe.Sealscribe; the request was not sent.\n");
    // Both refusals asked about the unique name of program_, the connection holding the service
    // name.
    EXPECT_EQ(asked, std::vector<QString>(2, program_.baseService()));
    EXPECT_TRUE(listener_->heard().isEmpty()) << "nothing was sent";

    // The default callback asks the bus, which here reports the test's own uid, so the request is
    // sent and the listener hears the path and the password.
    EXPECT_EQ(forward(unlockRequest(), told), 0);
    EXPECT_EQ(told, "");
    EXPECT_EQ(listener_->heard(),
              (QStringList{QStringLiteral("/home/u/Diary.sealscribe"), QStringLiteral("orchid7")}));
}

TEST_F(SessionBusClientTest, WithNoProgramOnTheBusThisStartBecomesTheProgram) {
    bool asked = false;
    std::string told;
    EXPECT_EQ(forward(unlockRequest(), told,
                      [&asked](QDBusConnection&, const QString&) {
                          asked = true;
                          return std::optional<unsigned>(::getuid());
                      }),
              std::nullopt);
    // With no owner on the bus, the callback is never consulted.
    EXPECT_FALSE(asked);
    EXPECT_EQ(told, "");
}

} // namespace

#include "SessionBusClientTest.moc"
