// The trusted clock: UTC fetched once per run from SNTP servers, then carried on by the engine's
// real-time counter, so time-gated features do not follow a changed device clock. Until a fetch
// succeeds (and whenever none can) it answers with the device clock. Every answer carries the
// stored testing offset ("DEZ.TimeTravel"). Server time is never stored: each run starts on the
// device clock.
//
// Main thread only, except GetNetworkTimeAsync (and what it calls), which runs on one worker
// thread per request and shares nothing with the main thread but the request's own record.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

// One clock state: a UTC anchor, the engine's real time when it was taken, the device's zone offset
// then, and the testing offset.
class DateTimeData {
public:
    // Offset and the real-time anchor are taken from the device and the engine now.
    DateTimeData(Engine::DateTime utcTimeAtInit, bool isServerBased, Engine::TimeSpan timeTravel);

    // The anchor + real time elapsed since it (single precision, whole milliseconds) + travel.
    Engine::DateTime CurrentUTCTime() const;
    // CurrentUTCTime + Offset, as a local time.
    Engine::DateTime CurrentTime() const;

    Engine::TimeSpan Offset;   // device local now minus device UTC now, when made
    bool IsServerBased = false;
    Engine::TimeSpan TimeTravel;

private:
    Engine::DateTime _utcTimeAtInit;
    float _realTimeSinceStartupAtInit = 0;
};

class DateTimeAPI {
public:
    static constexpr int NTP_PORT = 123;
    static constexpr int TIMEOUT = 10000;   // ms: one request's budget, shared by the servers
    static constexpr const char* TIME_TRAVEL_KEY = "DEZ.TimeTravel";

    // Start-up step: the device clock with the stored travel; starts a request when the developer
    // settings ask for one. A stored travel that is not a number throws before anything changes.
    static void Init();

    // Server time (in the zone offset taken at the fetch) once fetched, else device time; + travel.
    static Engine::DateTime Now();
    static Engine::DateTime UtcNow();
    // Midnight of Now().
    static Engine::DateTime Today();
    // Final for the run once true.
    static bool IsServerBased();
    static bool IsRequesting();
    static Engine::TimeSpan TimeTravelled();
    // Moves every answer at once and stores the new total for the next runs (testing tools).
    static void TimeTravel(Engine::TimeSpan timeSpan);

    // Makes sure server time is being fetched, and calls `callback` exactly once, without arguments
    // (it reads IsServerBased, Now or UtcNow):
    // - at once (guarded) when the clock is already server-based;
    // - otherwise when the running request ends (fetched or failed), or when `timeout` seconds of
    //   unscaled frame time have passed, whichever comes first; a timeout of 0 or less calls it in
    //   this call.
    // Starts a request unless one is running. The callback may be empty. It is not called if the
    // framework's routine host is destroyed first (the end of the run).
    static void RequestDateTimeInfoAsync(Listener<> callback, int timeout);

    // Routines: waiting for one caller, and the request itself (waits for the network, then for
    // the worker, then updates the clock or writes the failure report under "CLOUD").
    static Engine::Routine InvokeCallback(Listener<> action, float timeout);
    static Engine::Routine Request();

    // --- The SNTP exchange ---

    struct ResolvedAddress {
        bool ipv4 = true;
        std::string address;   // numeric form
    };
    // Host name to its addresses in the resolver's order; throws on failure.
    using Resolver = std::function<std::vector<ResolvedAddress>(const std::string& host)>;
    static std::vector<ResolvedAddress> SystemResolver(const std::string& host);

    // Where the fetch sends its packets.
    struct NtpEndpoints {
        std::vector<std::string> servers;
        int port = NTP_PORT;
        Resolver resolve = &SystemResolver;
        int perServerTimeoutMs = 0;   // 0: PerServerTimeoutMs(servers.size())
        // The device's UTC time when the request started. A server time before EARLIEST_SERVER_YEAR
        // (no such time can be now) or more than PLAUSIBLE_SKEW_DAYS past the later of the device's time
        // and that year is refused: a broken server, a 1900 or wrapped timestamp. None: no check.
        std::optional<Engine::DateTime> deviceUtc;
    };
    static constexpr int EARLIEST_SERVER_YEAR = 2025;
    static constexpr int PLAUSIBLE_SKEW_DAYS = 5 * 366;
    // Whether a server time can be now, by the rule above.
    static bool IsPlausibleServerTime(const Engine::DateTime& serverUtc, const Engine::DateTime& deviceUtc);
    // The servers of the settings (OstrelData::NtpServers), the NTP port, the system resolver.
    static NtpEndpoints Endpoints();
    // Tests: the real exchange with other endpoints for the next requests (none: the settings again).
    static void SetEndpoints(std::optional<NtpEndpoints> endpoints);
    // Tests: a network clock the test sets. Requests then never leave the process (no resolver, no
    // worker, no wait for reachability) and end in the next frame: with a time, server-based at it
    // (carried on real time like a fetched one); without one, failed. Reset sets it without a time,
    // so a test reaches the network only through SetEndpoints.
    static void SetTestNetwork(std::optional<Engine::DateTime> serverUtc);

    // max(TIMEOUT / servers, 1000) ms.
    static int PerServerTimeoutMs(std::size_t servers);

    // Runs on the worker and blocks it: asks each server in turn, for at most its limit, and returns
    // the first good answer. `errors` gets one slot per server, filled for each server that failed.
    static std::optional<Engine::DateTime> GetNetworkTimeAsync(std::vector<std::string>& errors, const NtpEndpoints& endpoints);
    // The transmit timestamp of a reply, as UTC; none for fewer than 48 bytes. Seconds with the top
    // bit clear count from 2036-02-07 06:28:16 UTC (the era after 1900's).
    static std::optional<Engine::DateTime> ParseNetworkTime(std::span<const std::uint8_t> data);
    static std::uint32_t SwapEndianness(std::uint32_t x);

    // Tests: blocks until no worker of this process is fetching, or the time passed; true when idle.
    static bool WaitIdle(std::chrono::milliseconds timeout);
    // Tests: the device clock without travel, no request, the test network without server time.
    static void Reset();
};

}  // namespace Quenor::Ostrel
