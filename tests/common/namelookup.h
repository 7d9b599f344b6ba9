#pragma once
// Name servers of the test's own: every attempt's look-up of a name goes to one while it
// lives (pgwire::SetNameLookUpForTests), so that what a case meets does not hang on this
// machine's network, whose name server may answer slowly or not at all.
#include "platform/pgwire.h"
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>

// While one lives, the name's look-up of every attempt goes to a name server that never
// answers: each look-up waits until the test ends (the look-ups left waiting then
// finish, with no address).
class SilentNameServer {
public:
    SilentNameServer()
    {
        auto state = m_state;
        pgwire::SetNameLookUpForTests([state](const char*, const char*, const addrinfo*, addrinfo** found) {
            std::unique_lock<std::mutex> hold(state->m);
            ++state->asked;
            state->released.wait(hold, [&] { return state->ended; });
            *found = nullptr;
            return EAI_AGAIN;
        });
    }
    ~SilentNameServer()
    {
        pgwire::SetNameLookUpForTests({});
        const std::lock_guard<std::mutex> hold(m_state->m);
        m_state->ended = true;
        m_state->released.notify_all();
    }
    int Asked() const
    {
        const std::lock_guard<std::mutex> hold(m_state->m);
        return m_state->asked;
    }
    SilentNameServer(const SilentNameServer&) = delete;
    SilentNameServer& operator=(const SilentNameServer&) = delete;

private:
    struct State {
        std::mutex m;
        std::condition_variable released;
        bool ended = false;
        int asked = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// While one lives, every look-up is answered at once that there is no such name (the
// resolver's EAI_NONAME), as a name server answers for a name nobody registered.
class NamelessNameServer {
public:
    NamelessNameServer()
    {
        auto asked = m_asked;
        pgwire::SetNameLookUpForTests([asked](const char*, const char*, const addrinfo*, addrinfo** found) {
            ++*asked;
            *found = nullptr;
            return EAI_NONAME;
        });
    }
    ~NamelessNameServer() { pgwire::SetNameLookUpForTests({}); }
    int Asked() const { return *m_asked; }
    NamelessNameServer(const NamelessNameServer&) = delete;
    NamelessNameServer& operator=(const NamelessNameServer&) = delete;

private:
    std::shared_ptr<std::atomic<int>> m_asked = std::make_shared<std::atomic<int>>(0);
};
