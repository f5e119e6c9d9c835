// A tiny HTTP server on 127.0.0.1 (a free port) for tests; one connection at a time, on its own thread.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Engine::NetTesting {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;   // names in lower case
    std::string body;
};

struct Reply {
    int status = 200;
    std::string body;
};

// The handler runs on the server's thread, so what it captures must outlive the server, and a slow
// handler delays later connections.
class LoopbackServer {
public:
    // The handler's reply is sent and the connection closed; no reply: the connection is held open
    // and never answered (until the server stops).
    using Handler = std::function<std::optional<Reply>(const ReceivedRequest&)>;

    explicit LoopbackServer(Handler handler) : _handler(std::move(handler)) {
        // A proxy from the environment must not stand between the client and this server.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listen < 0) throw std::runtime_error("socket failed");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname below reads back which one.
        addr.sin_port = 0;
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listen, 8) != 0)
            throw std::runtime_error("bind/listen failed");
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // The pipe exists to interrupt the poll in Serve, which otherwise waits without a time
        // limit.
        if (::pipe(_wake) != 0) throw std::runtime_error("pipe failed");
        // Started last, when the sockets and the port it relies on are ready.
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The flag and the byte in the pipe end the loop. The join must come before the closes,
        // since the thread uses these descriptors and adds to _held.
        _stop = true;
        [[maybe_unused]] auto n = ::write(_wake[1], "x", 1);
        _thread.join();
        for (int fd : _held) ::close(fd);
        ::close(_listen);
        ::close(_wake[0]);
        ::close(_wake[1]);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int Requests() const { return _requests; }

private:
    void Serve() {
        while (!_stop) {
            pollfd fds[2] = {{_listen, POLLIN, 0}, {_wake[0], POLLIN, 0}};
            // A failed poll, for example one interrupted by a signal, goes round again and checks
            // _stop.
            if (::poll(fds, 2, -1) < 0) continue;
            // Looked at before the listening socket, so stopping wins over a connection that is
            // waiting.
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) continue;
            auto request = Read(fd);
            // Counted before the handler runs, and also when the request could not be read.
            ++_requests;
            // An unreadable request gets a 400; an empty answer from the handler instead means
            // that the client is left waiting.
            std::optional<Reply> reply = request ? _handler(*request) : Reply{400, ""};
            if (!reply) {
                _held.push_back(fd);
                continue;
            }
            // A reply of 404 with "not here" gives the status line "HTTP/1.1 404 X" and a
            // Content-Length of 8. The X merely fills the place of the reason text.
            std::string out = "HTTP/1.1 " + std::to_string(reply->status) + " X\r\nContent-Length: " +
                              std::to_string(reply->body.size()) + "\r\nConnection: close\r\n\r\n" + reply->body;
            for (std::size_t sent = 0; sent < out.size();) {
                // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
                // that has hung up into an error result instead of a SIGPIPE that would end the
                // test program.
                ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(fd);
        }
    }

    static std::optional<ReceivedRequest> Read(int fd) {
        std::string data;
        char buf[4096];
        std::size_t headerEnd;
        // The header block can arrive in several pieces, so reading goes on until the blank line.
        // A connection that ends earlier gives no request.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return std::nullopt;
            data.append(buf, static_cast<std::size_t>(n));
        }
        ReceivedRequest r;
        std::size_t lineEnd = data.find("\r\n");
        std::string first = data.substr(0, lineEnd);
        // In "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the path is the 3 characters from
        // position 4.
        auto sp1 = first.find(' '), sp2 = first.find(' ', sp1 + 1);
        r.method = first.substr(0, sp1);
        r.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
        for (std::size_t pos = lineEnd + 2; pos < headerEnd;) {
            // The last header's line end is at headerEnd itself, so pos then moves past it and the
            // loop stops.
            std::size_t end = data.find("\r\n", pos);
            std::string line = data.substr(pos, end - pos);
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                // A repeated header keeps its last value.
                r.headers[name] = value;
            }
            pos = end + 2;
        }
        std::size_t length = r.headers.count("content-length") ? std::stoul(r.headers["content-length"]) : 0;
        // The reads above may have taken in part of the body already; only the rest is fetched
        // below. Without a Content-Length nothing more is read.
        r.body = data.substr(headerEnd + 4);
        while (r.body.size() < length) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            // If the client closes early, the shorter body is still handed on.
            if (n <= 0) break;
            r.body.append(buf, static_cast<std::size_t>(n));
        }
        return r;
    }

    Handler _handler;
    int _listen = -1;
    int _wake[2] = {-1, -1};
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    // Touched by the server thread while it runs, and by the destructor only after the join.
    std::vector<int> _held;
    std::thread _thread;
};

}  // namespace Engine::NetTesting
