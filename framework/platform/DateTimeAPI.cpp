/*
 * Keeps one session clock and replaces it when a request brings server time. A request is a
 * main-thread routine that waits for the network, hands the blocking exchange to a detached
 * worker, then polls an atomic flag until the worker's record may be read. Callers with callbacks
 * wait in routines of their own, tied to the request by its number. Clock state stays on the main
 * thread; the worker touches just its shared record, its copy of the endpoints and the worker
 * count.
 */
#include "framework/platform/DateTimeAPI.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/OstrelJsonDates.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel {

namespace {

// The constant exists for its initializer: the start-up step is registered as a side effect of
// static initialization.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.DateTimeAPI", "Init", &DateTimeAPI::Init);
    return true;
}();

Engine::DateTime DeviceUtcNow() { return Engine::WallClock::UtcNow(); }

struct State {
    // Usable before Init has run: device time anchored at the first use of S(), without travel.
    DateTimeData session{DeviceUtcNow(), false, Engine::TimeSpan()};
    bool isRequesting = false;
    // Counts requests, so that a caller waits for the request it joined and a stopped routine
    // clears only its own flag.
    std::uint64_t requestId = 0;
    std::optional<DateTimeAPI::NtpEndpoints> endpoints;
    // Set: the test's network answers instead of the servers, with this time or none.
    std::optional<std::optional<Engine::DateTime>> testNetwork;
};

// Never destroyed: routines may end (and clean up) while the process exits.
State& S() {
    static State* state = new State;
    return *state;
}

// What one request shares with its worker. The worker writes errors, then result or mainError,
// then done (release); the main thread reads them only after it has seen done (acquire).
struct SharedRequest {
    // One slot per server, matched by index with the endpoints' server list; an empty slot means
    // no failure was recorded.
    std::vector<std::string> errors;
    std::optional<Engine::DateTime> result;
    std::string mainError;
    std::atomic<bool> done{false};
};

struct Workers {
    std::mutex mutex;
    std::condition_variable idle;
    int count = 0;
};
// Left undestroyed because a detached worker may still lock the mutex while the process exits.
Workers& Busy() {
    static Workers* workers = new Workers;
    return *workers;
}

void StartWorker(const std::shared_ptr<SharedRequest>& shared, DateTimeAPI::NtpEndpoints endpoints) {
    {
        // Counted before the thread exists, so a WaitIdle called right after this function cannot
        // see zero while the worker is still starting.
        std::lock_guard lock(Busy().mutex);
        ++Busy().count;
    }
    // The thread holds its own reference to the record and its own endpoints, so both outlive a
    // request routine that is stopped while waiting.
    std::thread([shared, endpoints = std::move(endpoints)] {
        // An exception leaving the thread's function would terminate the process, so each one
        // becomes text for the report.
        try {
            shared->result = DateTimeAPI::GetNetworkTimeAsync(shared->errors, endpoints);
        } catch (const std::exception& e) {
            shared->mainError = e.what();
        } catch (...) {
            shared->mainError = "Unknown error";
        }
        shared->done.store(true, std::memory_order_release);
        std::lock_guard lock(Busy().mutex);
        if (--Busy().count == 0) Busy().idle.notify_all();
    }).detach();
}

// Clears the requesting flag when the request routine ends, also when it is stopped mid-way.
struct RequestingFlag {
    std::uint64_t id;
    ~RequestingFlag() {
        // Example: Reset during request 1 raises the number to 2 and a new request takes 3. When
        // routine 1 ends later, 1 differs from 3 and the flag of request 3 stays up.
        if (S().requestId == id) S().isRequesting = false;
    }
};

std::string InvariantMilliseconds(double ms) {
    char buffer[64];
    // to_chars ignores the locale and writes the shortest text that reads back to the same double,
    // so storing loses nothing.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, ms);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

double ParseInvariantMilliseconds(const std::string& text) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over here: "
    // +1500 " reads as 1500.
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t last = text.find_last_not_of(" \t");
    if (begin == std::string::npos) throw std::invalid_argument("The stored time travel is not a number: " + text);
    const char* first = text.data() + begin + (text[begin] == '+' ? 1 : 0);
    const char* end = text.data() + last + 1;
    double value = 0;
    auto [stop, error] = std::from_chars(first, end, value);
    // The end check refuses trailing text such as "12abc"; the finite check refuses "inf" and
    // "nan", which from_chars would accept.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        throw std::invalid_argument("The stored time travel is not a number: " + text);
    return value;
}

}  // namespace

DateTimeData::DateTimeData(Engine::DateTime utcTimeAtInit, bool isServerBased, Engine::TimeSpan timeTravel)
    : IsServerBased(isServerBased),
      TimeTravel(timeTravel),
      _utcTimeAtInit(utcTimeAtInit.SpecifyKind(Engine::DateTimeKind::Utc)),
      _realTimeSinceStartupAtInit(static_cast<float>(Engine::Time::RealtimeSinceStartup())) {
    // One reading serves both sides of the subtraction, so no time passes between them. The offset
    // then stays fixed, even if the device changes zone later.
    Engine::DateTime utc = DeviceUtcNow();
    Offset = utc.ToLocalTime() - utc;
}

Engine::DateTime DateTimeData::CurrentUTCTime() const {
    float elapsed = static_cast<float>(Engine::Time::RealtimeSinceStartup()) - _realTimeSinceStartupAtInit;
    // Example: anchored at 12:00:00 with the counter at 10 s, a call at 12.3456 s has 2.3456 s
    // elapsed, rounds to 2346 ms and gives 12:00:02.346 before travel.
    auto milliseconds = std::llround(static_cast<double>(elapsed) * 1000.0);
    return _utcTimeAtInit + Engine::TimeSpan(milliseconds * Engine::TimeSpan::TicksPerMillisecond) + TimeTravel;
}

Engine::DateTime DateTimeData::CurrentTime() const {
    return (CurrentUTCTime() + Offset).SpecifyKind(Engine::DateTimeKind::Local);
}

void DateTimeAPI::Init() {
    double travel = ParseInvariantMilliseconds(Engine::PlayerPrefs::GetString(TIME_TRAVEL_KEY, "0"));
    S().session = DateTimeData(DeviceUtcNow(), false, Engine::TimeSpan::FromMilliseconds(travel));
    auto developer = DeveloperData::Instance();
    // Request does not check for a running request itself, so its callers must.
    if (developer && developer->DateTimeAPIAutoRequest && !S().isRequesting) RoutineRunner::Invoke(Request());
}

Engine::DateTime DateTimeAPI::Now() {
    const DateTimeData& session = S().session;
    if (session.IsServerBased) return session.CurrentTime();
    // Without server time the device clock is read anew at each call, not carried on from the
    // session's anchor, so a changed device clock shows at once.
    return Engine::WallClock::Now() + session.TimeTravel;
}

Engine::DateTime DateTimeAPI::UtcNow() {
    const DateTimeData& session = S().session;
    if (session.IsServerBased) return session.CurrentUTCTime();
    return DeviceUtcNow() + session.TimeTravel;
}

Engine::DateTime DateTimeAPI::Today() { return Now().Date(); }
bool DateTimeAPI::IsServerBased() { return S().session.IsServerBased; }
bool DateTimeAPI::IsRequesting() { return S().isRequesting; }
Engine::TimeSpan DateTimeAPI::TimeTravelled() { return S().session.TimeTravel; }

void DateTimeAPI::TimeTravel(Engine::TimeSpan timeSpan) {
    S().session.TimeTravel += timeSpan;
    // The total is stored, not the step, because Init takes the stored value as the whole travel:
    // two steps of one hour store 7200000 ms.
    Engine::PlayerPrefs::SetString(TIME_TRAVEL_KEY, InvariantMilliseconds(S().session.TimeTravel.TotalMilliseconds()));
}

void DateTimeAPI::RequestDateTimeInfoAsync(Listener<> callback, int timeout) {
    if (S().isRequesting) {
        if (callback) RoutineRunner::Invoke(InvokeCallback(std::move(callback), static_cast<float>(timeout)));
        return;
    }
    if (S().session.IsServerBased) {
        ListenerControlExtensions::SafeInvoke(callback);
        return;
    }
    // The request must start before the waiter: a waiter that ran first would find nothing running
    // and call back at once.
    RoutineRunner::Invoke(Request());
    if (callback) RoutineRunner::Invoke(InvokeCallback(std::move(callback), static_cast<float>(timeout)));
}

Engine::Routine DateTimeAPI::InvokeCallback(Listener<> action, float timeout) {
    const std::uint64_t joined = S().requestId;
    float elapsed = 0;
    Engine::NextFrame next;
    // The number check ends the wait when the joined request was replaced, even though a newer one
    // keeps the flag up. Running out of time ends this wait alone; the request goes on.
    while (elapsed < timeout && S().isRequesting && S().requestId == joined) {
        co_await next;
        elapsed += Engine::Time::UnscaledDeltaTime();
    }
    ListenerControlExtensions::SafeInvoke(action);
}

Engine::Routine DateTimeAPI::Request() {
    State& s = S();
    // Raised before the first suspension, so a caller arriving while this routine waits joins it
    // instead of starting another.
    s.isRequesting = true;
    RequestingFlag flag{++s.requestId};

    NtpEndpoints endpoints;
    auto shared = std::make_shared<SharedRequest>();
    if (s.testNetwork) {
        Engine::NextFrame answer;
        co_await answer;
        // Read again after the wait, since the test may have changed it meanwhile. The outer
        // optional says whether a test network is set, the inner one whether it has a time.
        if (S().testNetwork && *S().testNetwork) shared->result = **S().testNetwork;
        else shared->mainError = "The test network has no server time";
    } else {
        if (!ConnectionListener::Reachable()) {
            // This wait has no limit of its own; callers are released by their own timeouts.
            Engine::WaitUntil reachable([] { return ConnectionListener::Reachable(); });
            co_await reachable;
        }
        endpoints = Endpoints();
        // Taken without travel, so a testing offset cannot make a good server time look
        // implausible.
        if (!endpoints.deviceUtc) endpoints.deviceUtc = Engine::WallClock::UtcNow();
        shared->errors.assign(endpoints.servers.size(), std::string());
        StartWorker(shared, endpoints);
        if (!shared->done.load(std::memory_order_acquire)) {
            Engine::WaitUntil done([shared] { return shared->done.load(std::memory_order_acquire); });
            co_await done;
        }
    }

    // The new clock is in place before the flag falls at the routine's end, so callbacks released
    // by that see the fetched time.
    if (shared->result) {
        // Offset and the real-time anchor are taken now: the time since the reply is not counted.
        S().session = DateTimeData(*shared->result, true, S().session.TimeTravel);
        Log::Info("CLOUD", "Server time (UTC) fetched successfully: " + JsonDates::Format(*shared->result, "G"));
    } else if (Log::CompareLevel(LogLevel::Warning)) {
        std::string report = "Failed to get server time";
        if (!shared->mainError.empty()) report += "\nMain error: " + shared->mainError;
        for (std::size_t i = 0; i < shared->errors.size() && i < endpoints.servers.size(); ++i)
            if (!shared->errors[i].empty()) report += "\n" + endpoints.servers[i] + ": " + shared->errors[i];
        Log::Any("CLOUD", report);
    }
}

DateTimeAPI::NtpEndpoints DateTimeAPI::Endpoints() {
    if (S().endpoints) return *S().endpoints;
    NtpEndpoints endpoints;
    // Without settings the list stays empty, and the request fails without asking a server.
    if (auto settings = OstrelData::Instance()) endpoints.servers = settings->NtpServers;
    return endpoints;
}

void DateTimeAPI::SetEndpoints(std::optional<NtpEndpoints> endpoints) {
    S().endpoints = std::move(endpoints);
    // Request looks at the test network first, so it must go for the endpoints to be used.
    S().testNetwork.reset();
}

// emplace fills the outer optional even when given no time; a plain assignment of nullopt would
// switch the test network off.
void DateTimeAPI::SetTestNetwork(std::optional<Engine::DateTime> serverUtc) { S().testNetwork.emplace(serverUtc); }

bool DateTimeAPI::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Busy().mutex);
    return Busy().idle.wait_for(lock, timeout, [] { return Busy().count == 0; });
}

void DateTimeAPI::Reset() {
    State& s = S();
    s.session = DateTimeData(DeviceUtcNow(), false, Engine::TimeSpan());
    s.isRequesting = false;
    // A new number releases waiters of the old request and keeps its ending routine from clearing
    // a later request's flag.
    ++s.requestId;
    s.endpoints.reset();
    s.testNetwork.emplace();
}

}  // namespace Quenor::Ostrel
