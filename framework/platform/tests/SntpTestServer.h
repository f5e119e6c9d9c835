// A UDP time server on 127.0.0.1 (a free port) for tests, on its own thread: each datagram goes to
// the handler, whose bytes (if any) are sent back.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Quenor::Ostrel::Testing {

using Bytes = std::vector<std::uint8_t>;

// Serves from construction to destruction. The handler runs on the server's thread, so whatever it
// shares with the test needs its own locking or atomics. A typical handler returns Reply() with
// the time the client should see, or nullopt to let the client time out.
class SntpTestServer {
public:
    // The request and its number (0 for the first); no reply: the request is left unanswered.
    using Handler = std::function<std::optional<Bytes>(const Bytes& request, int index)>;

    explicit SntpTestServer(Handler handler) : _handler(std::move(handler)) {
        _fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (_fd < 0) throw std::runtime_error("socket failed");
        // The port stays 0, which makes bind pick a free one; getsockname then reads back which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind failed");
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // The thread polls without a timeout, so the destructor needs this pipe to wake it.
        if (::pipe(_wake) != 0) throw std::runtime_error("pipe failed");
        // Started last, when the socket, pipe and port that the thread may use are ready.
        _thread = std::thread([this] { Serve(); });
    }
    ~SntpTestServer() {
        // The byte ends Serve(), and the join comes before the closes so that the thread never
        // polls a closed descriptor.
        [[maybe_unused]] auto n = ::write(_wake[1], "x", 1);
        _thread.join();
        ::close(_fd);
        ::close(_wake[0]);
        ::close(_wake[1]);
    }
    SntpTestServer(const SntpTestServer&) = delete;
    SntpTestServer& operator=(const SntpTestServer&) = delete;

    int Port() const { return _port; }
    int Requests() const { return _requests; }
    // Returns a copy made under the lock, so a test can walk it while more requests arrive.
    std::vector<Bytes> Received() const {
        std::lock_guard lock(_mutex);
        return _received;
    }

    // A well-formed server reply to `request`: mode 4, stratum 1, the request's transmit timestamp
    // as originate, and the given transmit timestamp.
    static Bytes Reply(const Bytes& request, std::uint32_t seconds, std::uint32_t fraction) {
        Bytes reply(48, 0);
        // In bits 00 100 100: no leap warning, version 4, mode 4.
        reply[0] = 0x24;   // version 4, server
        reply[1] = 1;
        // A client matches the reply to its request by this echo. A request shorter than 48 bytes
        // leaves the field zero.
        if (request.size() >= 48) std::memcpy(reply.data() + 24, request.data() + 40, 8);
        for (int i = 0; i < 4; ++i) {
            // Most significant byte first, as on the network: seconds 0x01020304 become 1, 2, 3, 4
            // at offsets 40 to 43.
            reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
            reply[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
        }
        return reply;
    }

private:
    void Serve() {
        for (;;) {
            pollfd fds[2] = {{_fd, POLLIN, 0}, {_wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            // Checked before the socket, so stopping wins over datagrams still waiting.
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            Bytes buffer(1024);
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            ssize_t n = ::recvfrom(_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n < 0) continue;
            buffer.resize(static_cast<std::size_t>(n));
            {
                // The lock ends before the handler runs, so a handler may call Received() without
                // deadlock and finds the current request already in it.
                std::lock_guard lock(_mutex);
                _received.push_back(buffer);
            }
            std::optional<Bytes> reply = _handler(buffer, _requests++);
            if (reply)
                ::sendto(_fd, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    }

    Handler _handler;
    int _fd = -1;
    int _wake[2] = {-1, -1};
    int _port = 0;
    std::atomic<int> _requests{0};
    mutable std::mutex _mutex;
    std::vector<Bytes> _received;
    std::thread _thread;
};

}  // namespace Quenor::Ostrel::Testing
