/*
 * Answers HTTP requests on one background thread that polls the listening socket together with the
 * stalled connections. Test threads fill the reply table through Serve and read the request log
 * and the stall count; mutex_ guards all three, and changed_ wakes WaitForClosedStalls. Ordinary
 * requests are read, logged, answered and closed one after another, so a slow client holds up
 * those behind it.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace support {

namespace {

int BindLoopback(int& port, bool reuse = true) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("loopback server: no socket");
    const int one = 1;
    if (reuse) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below; parallel tests
    // therefore need no agreed numbers.
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return, where SIGPIPE would end the test process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away (a capped reply): fine
        sent += size_t(n);
    }
}

// Reads up to the end of the request's head; the request line, or empty.
std::string ReadRequestLine(int fd) {
    std::string head;
    char buf[4096];
    // The head may arrive in several pieces. Reading stops at the blank line, at about 64 KB,
    // after 5 seconds without data or when the client closes.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, size_t(n));
    }
    // With no line end received, find gives npos and all that arrived is returned.
    return head.substr(0, head.find("\r\n"));
}

const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = BindLoopback(port_);
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns and waits in the backlog.
    listen(listenFd_, 16);
    thread_ = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // The thread uses listenFd_ until it ends, so the socket is closed only after the join. An
    // idle thread notices stop_ within about 20 ms.
    thread_.join();
    close(listenFd_);
}

void LoopbackServer::Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    table_[path] = std::move(reply);
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// The whole request line must match, so "/a?x=1" does not count for "/a", nor does a POST.
int LoopbackServer::Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const std::string& r : requests_)
        if (r == "GET " + path + " HTTP/1.1") ++n;
    return n;
}

bool LoopbackServer::WaitForClosedStalls(int n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    // The wait releases mutex_ while it sleeps, which lets Run raise the count.
    return changed_.wait_for(lock, limit, [&] { return closedStalls_ >= n; });
}

// Held bound (without address reuse) for the rest of the process and never listening: a
// connection to it is refused, and no server of this or a parallel test process is given the
// port meanwhile, as one could be if it were closed again.
int LoopbackServer::ClosedPort() {
    static const int port = [] {
        int p = 0;
        BindLoopback(p, /*reuse=*/false);
        return p;
    }();
    return port;
}

void LoopbackServer::Answer(int fd, const std::string& path) {
    Reply reply;
    {
        // The reply is copied under the lock and sent after it is released, so a slow client does
        // not block Serve or Requests.
        std::lock_guard lock(mutex_);
        auto it = table_.find(path);
        reply = it == table_.end() ? Reply{.status = 404, .body = "not here"} : it->second;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    for (const auto& [k, v] : reply.headers) head += k + ": " + v + "\r\n";
    if (!reply.noLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    SendAll(fd, head + reply.body);
}

void LoopbackServer::Run() {
    std::vector<int> stalled;
    while (!stop_) {
        // The list is rebuilt each round with the listening socket at index 0 and the stalled ones
        // from 1 on.
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
        for (int s : stalled) fds.push_back({s, POLLIN, 0});
        if (poll(fds.data(), fds.size(), 20) <= 0) continue;
        // A stalled connection that turns readable has been closed by the client.
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char c;
            // A byte that arrives is dropped and the connection stays; zero or an error means it
            // is over.
            if (recv(fds[i].fd, &c, 1, MSG_DONTWAIT) > 0) continue;
            close(fds[i].fd);
            std::erase(stalled, fds[i].fd);
            std::lock_guard lock(mutex_);
            ++closedStalls_;
            changed_.notify_all();
        }
        if (!(fds[0].revents & POLLIN)) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        const std::string line = ReadRequestLine(fd);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the two characters from
        // 4. A line without two spaces gives an empty path.
        const size_t a = line.find(' '), b = line.rfind(' ');
        const std::string path = a != std::string::npos && b > a ? line.substr(a + 1, b - a - 1) : "";
        bool stall = false;
        {
            std::lock_guard lock(mutex_);
            // Logging comes before the answer, so a client that has its reply finds its request in
            // Requests().
            requests_.push_back(line);
            auto it = table_.find(path);
            stall = it != table_.end() && it->second.stall;
            changed_.notify_all();
        }
        if (stall) {
            stalled.push_back(fd);
            continue;
        }
        Answer(fd, path);
        close(fd);
    }
    for (int s : stalled) close(s);
}

} // namespace support
