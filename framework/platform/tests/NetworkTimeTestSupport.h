// Time servers on this machine for the network-time tests.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/platform/tests/SntpTestServer.h"

namespace Quenor::Ostrel::Testing {

// Every host resolves to 127.0.0.1, except "unknown.test" (the resolver fails) and "v6.test"
// (IPv6 addresses only).
inline DateTimeAPI::NtpEndpoints LoopbackEndpoints(std::vector<std::string> servers, int port, int perServerTimeoutMs = 2000) {
    DateTimeAPI::NtpEndpoints endpoints;
    endpoints.servers = std::move(servers);
    endpoints.port = port;
    endpoints.perServerTimeoutMs = perServerTimeoutMs;
    endpoints.resolve = [](const std::string& host) -> std::vector<DateTimeAPI::ResolvedAddress> {
        if (host == "unknown.test") throw std::runtime_error("Name or service not known");
        if (host == "v6.test") return {{false, "::1"}, {false, "fe80::1"}};
        return {{false, "::1"}, {true, "127.0.0.1"}};
    };
    return endpoints;
}

// NTP seconds (since 1900) of a UTC time in the era before 2036.
inline std::uint32_t NtpSeconds(const Engine::DateTime& utc) {
    const Engine::DateTime epoch(1900, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    return static_cast<std::uint32_t>((utc.Ticks() - epoch.Ticks()) / Engine::TimeSpan::TicksPerSecond);
}

}  // namespace Quenor::Ostrel::Testing
