// The SNTP exchange of DateTimeAPI (RFC 4330), on the worker thread.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>

#include "framework/platform/DateTimeAPI.h"

namespace Quenor::Ostrel {

namespace {

// Both timestamps take eight bytes, whole seconds then the fraction, so the transmit one fills
// bytes 40 to 47 and ends the packet.
constexpr std::size_t PACKET_SIZE = 48;
constexpr std::size_t ORIGINATE_OFFSET = 24;
constexpr std::size_t TRANSMIT_OFFSET = 40;

using Packet = std::array<std::uint8_t, PACKET_SIZE>;

std::uint32_t ReadBigEndian(const std::uint8_t* bytes) {
    std::uint32_t word;
    // Copied rather than read through a cast pointer, which could be misaligned. Bytes 00 00 01 00
    // load as 0x00010000 on a little-endian machine and swap to 256.
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::little ? DateTimeAPI::SwapEndianness(word) : word;
}

// Client mode, version 3, and a random transmit timestamp that the reply must echo as its
// originate timestamp, so a stray or forged datagram is not taken for the answer.
Packet MakeRequest() {
    Packet packet{};
    packet[0] = 0x1B;
    std::random_device random;
    // An all-zero stamp is drawn again, because a reply that leaves its originate field blank
    // would match it.
    do {
        for (std::size_t i = 0; i < 8; i += 4) {
            std::uint32_t word = random();
            std::memcpy(packet.data() + TRANSMIT_OFFSET + i, &word, sizeof word);
        }
    } while (std::all_of(packet.begin() + TRANSMIT_OFFSET, packet.end(), [](std::uint8_t b) { return b == 0; }));
    return packet;
}

// Owns one descriptor. Copying is deleted so that it is closed once, and a constructor that throws
// leaves nothing to close.
class UdpSocket {
public:
    UdpSocket() : _fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        if (_fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
    }
    ~UdpSocket() { ::close(_fd); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    int Fd() const { return _fd; }

private:
    int _fd;
};

// One attempt at one address; false when the limit passed before a reply came.
bool Exchange(const std::string& ipv4, int port, const Packet& request, int timeoutMs, std::vector<std::uint8_t>& reply) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, ipv4.c_str(), &address.sin_addr) != 1) throw std::runtime_error("Invalid IPv4 address: " + ipv4);

    UdpSocket socket;   // closed however the attempt ends
    // Split into seconds and microseconds: 3333 ms becomes 3 s and 333000 µs. It backs up the poll
    // below: if a datagram is reported ready but then dropped by the kernel, recv returns after
    // this limit instead of blocking for good.
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(socket.Fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    // Connecting a datagram socket sends nothing; it fixes the peer, so the kernel passes on only
    // datagrams from that address and port.
    if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::system_error(errno, std::generic_category(), "connect");
    if (::send(socket.Fd(), request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        throw std::system_error(errno, std::generic_category(), "send");

    // The receive raced with the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Repeats only when a signal interrupts the poll. The time left is computed afresh from the
    // deadline, so signals cannot stretch the limit.
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd ready{socket.Fd(), POLLIN, 0};
        int n = ::poll(&ready, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::system_error(errno, std::generic_category(), "poll");
        if (n == 0) return false;
        break;
    }
    // Larger than the 48 bytes needed, so replies with extra fields still fit; the resize below
    // cuts the buffer to what arrived, which CheckReply relies on.
    reply.assign(1024, 0);
    ssize_t received = ::recv(socket.Fd(), reply.data(), reply.size(), 0);
    if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
        throw std::system_error(errno, std::generic_category(), "recv");
    }
    reply.resize(static_cast<std::size_t>(received));
    return true;
}

// The reply's fault, in the order the checks run; empty when the reply may be read.
std::string CheckReply(const std::vector<std::uint8_t>& reply, const Packet& request) {
    // Must come first: the checks below read up to byte 47.
    if (reply.size() < PACKET_SIZE) return "Invalid response size";
    // The mode is the low three bits: a first byte of 0x1C, binary 00 011 100, gives 4, a server's
    // reply.
    int mode = reply[0] & 7;
    if (mode != 4) return "Invalid mode in response: " + std::to_string(mode);
    int stratum = reply[1];
    // Stratum 0 marks a reply that carries a refusal instead of time, and values above 15 mark an
    // unsynchronized or reserved state.
    if (stratum == 0 || stratum > 15) return "Invalid server stratum: " + std::to_string(stratum);
    if (!std::equal(request.begin() + TRANSMIT_OFFSET, request.end(), reply.begin() + ORIGINATE_OFFSET))
        return "Originate timestamp does not match the request";
    // Zero means the server has no time to give. Unchecked, ParseNetworkTime would read it as the
    // start of the 2036 era.
    if (std::all_of(reply.begin() + TRANSMIT_OFFSET, reply.begin() + PACKET_SIZE, [](std::uint8_t b) { return b == 0; }))
        return "Zero transmit timestamp in response";
    return {};
}

}  // namespace

std::vector<DateTimeAPI::ResolvedAddress> DateTimeAPI::SystemResolver(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // For EAI_SYSTEM the real reason is in errno. A failed lookup leaves no list to free.
    if (code != 0) throw std::runtime_error(code == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(code));
    std::vector<ResolvedAddress> addresses;
    for (addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ai_family == AF_INET)
            ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
        else if (a->ai_family == AF_INET6)
            ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof text);
        else
            continue;
        addresses.push_back({a->ai_family == AF_INET, text});
    }
    ::freeaddrinfo(found);
    return addresses;
}

int DateTimeAPI::PerServerTimeoutMs(std::size_t servers) {
    if (servers == 0) return TIMEOUT;
    // 3 servers get 3333 ms each; 20 would get 500 and are raised to 1000. The inner min caps the
    // divisor at TIMEOUT, so the quotient fits an int for huge counts too.
    return std::max(static_cast<int>(TIMEOUT / std::min<std::size_t>(servers, TIMEOUT)), 1000);
}

std::optional<Engine::DateTime> DateTimeAPI::GetNetworkTimeAsync(std::vector<std::string>& errors, const NtpEndpoints& endpoints) {
    const auto& servers = endpoints.servers;
    errors.resize(servers.size());
    const int timeoutMs = endpoints.perServerTimeoutMs > 0 ? endpoints.perServerTimeoutMs : PerServerTimeoutMs(servers.size());
    // Each failure fills the server's own slot and moves on, so one bad server does not end the
    // search; the first good answer leaves the loop.
    for (std::size_t i = 0; i < servers.size(); ++i) {
        try {
            std::vector<ResolvedAddress> addresses;
            // The inner try exists to mark resolver failures as such; socket errors reach the
            // outer catch with their own text.
            try {
                addresses = endpoints.resolve(servers[i]);
            } catch (const std::exception& e) {
                errors[i] = std::string("DNS resolution failed: ") + e.what();
                continue;
            }
            // Exchange opens an IPv4 socket, so a server with IPv6 addresses alone cannot be
            // asked.
            auto ipv4 = std::find_if(addresses.begin(), addresses.end(), [](const ResolvedAddress& a) { return a.ipv4; });
            if (ipv4 == addresses.end()) {
                errors[i] = "No IPv4 address found for server";
                continue;
            }
            const Packet request = MakeRequest();
            std::vector<std::uint8_t> reply;
            if (!Exchange(ipv4->address, endpoints.port, request, timeoutMs, reply)) {
                errors[i] = "Request timed out";
                continue;
            }
            if (std::string fault = CheckReply(reply, request); !fault.empty()) {
                errors[i] = fault;
                continue;
            }
            auto time = ParseNetworkTime(reply);
            if (!time) {
                errors[i] = "Failed to parse time data";
                continue;
            }
            if (endpoints.deviceUtc && !IsPlausibleServerTime(*time, *endpoints.deviceUtc)) {
                errors[i] = "Server time " + std::to_string(time->Year()) + " is implausibly far from the device clock";
                continue;
            }
            return time;
        } catch (const std::exception& e) {
            errors[i] = e.what();
        }
    }
    return std::nullopt;
}

std::optional<Engine::DateTime> DateTimeAPI::ParseNetworkTime(std::span<const std::uint8_t> data) {
    if (data.size() < PACKET_SIZE) return std::nullopt;
    // Widened to 64 bits so that adding the era and multiplying by 1000 cannot overflow.
    std::uint64_t seconds = ReadBigEndian(data.data() + TRANSMIT_OFFSET);
    std::uint64_t fraction = ReadBigEndian(data.data() + TRANSMIT_OFFSET + 4);
    if (!(seconds & 0x8000'0000u)) seconds += std::uint64_t(1) << 32;   // the era from 2036-02-07 on
    // The fraction counts 2^-32 seconds: 0x80000000 times 1000, shifted right by 32, is 500 ms.
    // The rest below a millisecond is dropped.
    std::uint64_t milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
    const Engine::DateTime epoch(1900, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    const auto limit = static_cast<std::uint64_t>(Engine::DateTime::MaxTicks - epoch.Ticks()) / Engine::TimeSpan::TicksPerMillisecond;
    if (milliseconds > limit) return std::nullopt;
    return epoch.AddTicks(static_cast<std::int64_t>(milliseconds) * Engine::TimeSpan::TicksPerMillisecond);
}

bool DateTimeAPI::IsPlausibleServerTime(const Engine::DateTime& serverUtc, const Engine::DateTime& deviceUtc) {
    const Engine::DateTime earliest(EARLIEST_SERVER_YEAR, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    if (serverUtc.Ticks() < earliest.Ticks()) return false;
    // A device clock reset to 1970 must not cause every real time to be refused, so the base is
    // never before 2025-01-01. From there the 1830 days reach 2030-01-05.
    const std::int64_t base = std::max(deviceUtc.Ticks(), earliest.Ticks());
    // Only a server time ahead of the base is limited; a device clock running far ahead gives a
    // negative difference and passes.
    return serverUtc.Ticks() - base <= static_cast<std::int64_t>(PLAUSIBLE_SKEW_DAYS) * Engine::TimeSpan::TicksPerDay;
}

std::uint32_t DateTimeAPI::SwapEndianness(std::uint32_t x) {
    // Each byte moves to its mirrored place: 0x12345678 becomes 0x78563412.
    return ((x & 0x0000'00FFu) << 24) | ((x & 0x0000'FF00u) << 8) | ((x & 0x00FF'0000u) >> 8) | ((x & 0xFF00'0000u) >> 24);
}

}  // namespace Quenor::Ostrel
