#pragma once
// The listening side of the fake servers: a socket on 127.0.0.1 at a port the system picks,
// and one thread that hands each accepted connection to the server's session, one at a time,
// until the listener is destroyed. Declare it as the server's last member, so that its
// thread ends before the rest of the server goes.

#include <atomic>
#include <functional>
#include <thread>

namespace testsupport {

class LoopbackListener {
public:
    // The session gets the connection (closed after it returns) and the stop flag, which a
    // session that waits on its client must watch.
    using Session = std::function<void(int fd, const std::atomic<bool>& stop)>;

    explicit LoopbackListener(Session session);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int port() const { return port_; }

private:
    void serve();

    Session session_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace testsupport
