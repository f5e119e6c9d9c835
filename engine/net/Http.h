// HTTP client over libcurl: each request runs on a worker thread and is polled from the main thread.
//
//   auto op = Engine::Http::Get("https://example.org/config", 10);
//   co_await Engine::WaitUntil([op] { return op->IsDone(); });
//   if (op->Response().Succeeded()) Use(op->Response().body);
//
// Only http and https addresses are followed (redirects included), so a reply cannot send the client
// to files or other protocols.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;            // raw bytes, sent as they are
    int timeoutSeconds = 0;      // whole transfer; 0 or less: no time-out
    std::size_t maxBodyBytes = 0;   // a longer reply ends the transfer as TooLarge; 0: no limit
};

enum class HttpResult {
    InProgress,
    Success,           // a reply with a status below 400
    ConnectionError,   // no connection, bad address, refused protocol, broken transfer
    ProtocolError,     // a reply with a status of 400 or more
    TimedOut,
    Aborted,
    TooLarge,          // the reply's body passed the request's maxBodyBytes; what came is dropped
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long status = 0;             // 0 when no reply came
    std::string body;            // raw bytes
    HttpHeaders headers;         // names as sent by the server
    std::string error;           // what went wrong, for logs

    bool Succeeded() const { return result == HttpResult::Success; }
};

// One request in flight; shared by the worker and whoever polls it.
class HttpOperation {
public:
    bool IsDone() const;
    // The reply once IsDone(); result InProgress before.
    HttpResponse Response() const;
    // Blocks until done or the time passed; true when done.
    bool Wait(std::chrono::milliseconds timeout) const;
    // Ends the transfer early; the result becomes Aborted (unless it already ended).
    void Abort();

    struct State;
    explicit HttpOperation(std::shared_ptr<State> state) : _state(std::move(state)) {}

private:
    std::shared_ptr<State> _state;
};

// Ends the transfer when it goes out of scope before the reply came: a routine waiting for the reply
// that is stopped (or gives up) leaves no transfer running.
class AbortUnlessDone {
public:
    explicit AbortUnlessDone(std::shared_ptr<HttpOperation> op) : _op(std::move(op)) {}
    AbortUnlessDone(const AbortUnlessDone&) = delete;
    AbortUnlessDone& operator=(const AbortUnlessDone&) = delete;
    ~AbortUnlessDone() {
        if (_op && !_op->IsDone()) _op->Abort();
    }

private:
    std::shared_ptr<HttpOperation> _op;
};

class Http {
public:
    static std::shared_ptr<HttpOperation> Send(HttpRequest request);
    static std::shared_ptr<HttpOperation> Get(std::string url, int timeoutSeconds = 0, HttpHeaders headers = {});
    static std::shared_ptr<HttpOperation> Post(std::string url, std::string body, std::string contentType,
                                               int timeoutSeconds = 0, HttpHeaders headers = {});

    // Whether an address may carry a secret (a key, a token): https, or plain http to this machine.
    static bool IsSecureOrLoopback(std::string_view url);

    // Requests not yet done.
    static std::size_t InFlight();
    // Blocks until no request is in flight or the time passed; true when idle.
    static bool WaitIdle(std::chrono::milliseconds timeout);
};

}  // namespace Engine
