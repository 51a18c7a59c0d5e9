#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class QSessionManager;

namespace platform {
class Application;
}

namespace gui {

// The end of the session, the Linux way. SIGTERM (a logout without a session manager, a
// service stop, kill), SIGHUP (the terminal closed) and SIGINT (Ctrl+C) write every edited
// document that can be written and end the program with status 0: the handler only writes
// the signal to a pipe, whose notifier does the work in the event loop, nested loops
// included. A second signal before the program has ended ends it at once, as the signal
// would by default. The session manager's request to commit data writes the same, and,
// where it lets the program ask, reviews the documents still edited as Quit does (a
// refusal cancels the logout). What could not be written is told on stderr.
class SessionEnd final : public QObject {
public:
    explicit SessionEnd(std::shared_ptr<platform::Application> application);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    void signalled();
    void commitData(QSessionManager& manager);

    std::shared_ptr<platform::Application> application_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace gui
