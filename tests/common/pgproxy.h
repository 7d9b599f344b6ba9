#pragma once
// A loopback TCP proxy in front of the test cluster, for the tests of a connection that
// breaks: the workstation talks to the proxy's port, the proxy to the server.  It runs
// on a thread of its own (the workstation's statements block the test's thread) and
// every change of mode returns once the proxy has taken it, so that no test step
// waits for a pause.
//
//   Pass            every byte both ways
//   Stop()          every open connection closed, and new ones refused at once, as a
//                   stopped server's port refuses them
//   Start()         connections taken again
//   DropAtCommit    the next COMMIT is passed on to the server and the server's answer
//                   waited for, then the workstation's connection is closed without
//                   it: the transaction is stored, the workstation never hears so
//   DropBeforeCommit the next COMMIT is never passed on: the connection is closed
//                   instead, and the server rolls the transaction back
//   LateCommit      the next COMMIT is held and the workstation's connection closed at
//                   once, the server's side kept open: a COMMIT on a slow path, still
//                   on its way when the workstation gives up.  It reaches the server
//                   when a statement ending a session (pg_terminate_backend) comes on
//                   another connection, which is passed on only once the server has
//                   answered the COMMIT (the COMMIT arrives just before the session
//                   is ended: it is stored), or when the test lets it go
//                   (ReleaseLateCommit)
//   SilenceAtCommit the next COMMIT is passed on to the server, and from then on that
//                   connection is silent as Silence makes it: the server stores the
//                   transaction, the workstation waits for an answer that never comes
//   SilenceBeforeCommit the next COMMIT is held and that connection falls silent as
//                   Silence makes it: the server sees the session idle inside its
//                   transaction, holding its locks, as behind a link that fell silent
//                   in the middle of a save; Resume() passes the COMMIT on
//   Silence()       every open connection falls silent, its TCP kept open: nothing more
//                   passes either way and what is sent waits in the sockets, as under
//                   a server process that hangs.  A silent connection whose workstation
//                   closes its end is closed (the server ends the session); Resume()
//                   lets everything held pass again.  Connections taken from now on pass
//                   as usual.
//   BeforeNextSend(then) `then` runs as the next bytes from a workstation arrive, before
//                   they go on
//   SilenceAtFirstQuery() the first connection from now on whose workstation sends a
//                   simple query (the driver's first statement once it has logged in)
//                   falls silent there, as Silence makes it (Resume passes the query
//                   on): a server that hangs right after a login.  Until then the proxy
//                   declines TLS for the connections it takes, so that it sees the query
// After a drop the proxy takes connections again unless `stopAfterDrop` said otherwise.
#include <QString>
#include <functional>
#include <memory>

namespace testsupport {

class PgProxy {
public:
    enum class Commit { Pass, DropAtCommit, DropBeforeCommit, LateCommit, SilenceAtCommit, SilenceBeforeCommit };
    // Forwards to 127.0.0.1:`serverPort`; listens on a free loopback port.
    explicit PgProxy(int serverPort);
    ~PgProxy();
    PgProxy(const PgProxy&) = delete;
    PgProxy& operator=(const PgProxy&) = delete;

    int Port() const;
    // "127.0.0.1:<port>", as the workstation's server setting.
    QString Server() const;
    void Stop();
    void Start();
    // The connections taken from now on go to 127.0.0.1:`serverPort` (another server at
    // the same address, as a server restarted in another state); those open stay.
    void Forward(int serverPort);
    void Silence();
    void Resume();
    // `then`, when given, runs on the proxy's thread once that query is held.
    void SilenceAtFirstQuery(std::function<void()> then = {});
    // What the next COMMIT meets; with `stopAfterDrop` the proxy refuses connections
    // from the drop on (the server unreachable afterwards).
    void OnNextCommit(Commit what, bool stopAfterDrop = false);
    // Whether a COMMIT was dropped since the last OnNextCommit.
    bool Dropped() const;
    // `then` runs on the proxy's thread when a workstation next sends on a connection
    // open now or taken later, before what it sent is passed on: something that happens
    // while a round trip is on its way (a computer's clock set in the middle of one).
    void BeforeNextSend(std::function<void()> then);
    // A COMMIT held by LateCommit goes on to the server now; returns once the server
    // has answered it (at once when none is held).
    void ReleaseLateCommit();
    // Whether a COMMIT held by LateCommit reached the server before its session ended.
    bool LateCommitPassed() const;
    // The round trips so far, over every connection: the times a workstation sent after
    // the server had answered it (its first send on a connection too), each of which
    // waits for the network's delay twice on a shop's network.
    long RoundTrips() const;

    struct State;

private:
    std::unique_ptr<State> m;
};

} // namespace testsupport
