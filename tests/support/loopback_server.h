// tests/support/loopback_server.h — a tiny HTTP/1.1 server on 127.0.0.1 for the tests of the
// HTTP client and the cross-promotion request. Each path answers from a table; a "stall" reply
// reads the request and never answers, holding the connection until the client lets it go
// (which the server counts). It runs on a thread of its own, inside the test process only.
//
//   support::LoopbackServer server;
//   server.Serve("/api/v1/getpromo/org.example.daycare", {.body = "{}"});
//   engine::Http::Get({.url = server.Base() + "/api/v1/getpromo/org.example.daycare"});
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace support {

struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool stall = false;       // never answer
    bool noLength = false;    // no Content-Length: the body runs to the connection's close
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Paths not in the table answer 404.
    void Serve(const std::string& path, Reply reply);

    // The request lines received so far ("GET /path HTTP/1.1").
    std::vector<std::string> Requests() const;
    int Count(const std::string& path) const;
    // Waits (bounded by `limit`) until `n` stalled connections were closed by the client; false
    // when the limit passed first.
    bool WaitForClosedStalls(int n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    // A loopback port nothing listens on (held bound, never listening, while the process runs).
    static int ClosedPort();

private:
    void Run();
    void Answer(int fd, const std::string& path);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Reply> table_;
    std::vector<std::string> requests_;
    int closedStalls_ = 0;
    std::thread thread_;
};

} // namespace support
