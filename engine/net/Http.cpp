/*
 * Turns a request into a blocking libcurl transfer on a detached thread and publishes the outcome
 * through a state object shared with the caller's operation. The worker stores the response under
 * the state's lock, marks it done, wakes waiters and then lowers a process-wide count of running
 * requests. Callbacks run inside the transfer: they gather body and headers and read the abort
 * flag. The state's lock and the count's lock are not held together.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine {

// The request is set before the worker starts and only read afterwards, so it needs no lock. The
// mutex guards done and response; abort is atomic because the transfer reads it without the lock.
struct HttpOperation::State {
    HttpRequest request;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool done = false;
    HttpResponse response;
    std::atomic<bool> abort{false};
};

namespace {

struct Flight {
    std::mutex mutex;
    std::condition_variable idle;
    std::size_t count = 0;
};

Flight& Flights() {
    static Flight* f = new Flight();   // outlives detached workers at exit
    return *f;
}

// call_once makes simultaneous first senders wait until libcurl's global set-up has finished.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
    std::string* body;
    std::size_t limit;   // 0: none
    bool tooLarge = false;
};

// libcurl treats a return value other than the bytes offered as a failed write. With a limit of
// 65536 and 60000 bytes held, a chunk of 5536 still fits; one of 5537 is refused whole.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t n = size * count;
    if (sink->limit > 0 && sink->body->size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0;   // ends the transfer
    }
    sink->body->append(data, n);
    return n;
}

std::string Trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() gives the position just after the last character kept, so " a b " becomes "a b".
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    std::string line(data, size * count);
    auto* headers = static_cast<HttpHeaders*>(user);
    if (line.rfind("HTTP/", 0) == 0) headers->clear();   // a new reply after a redirect
    auto colon = line.find(':');
    if (colon != std::string::npos) headers->emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return size * count;
}

// Non-zero ends the transfer with CURLE_ABORTED_BY_CALLBACK, which Perform reports as Aborted. An
// abort takes effect when libcurl next calls this, not at once.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpOperation::State*>(user)->abort.load() ? 1 : 0;
}

HttpResponse Perform(HttpOperation::State& st) {
    HttpResponse r;
    const HttpRequest& q = st.request;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.result = HttpResult::ConnectionError;
        r.error = "curl_easy_init failed";
        return r;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headerList = nullptr;
    for (const auto& [name, value] : q.headers) headerList = curl_slist_append(headerList, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, q.url.c_str());
    // Keeps libcurl from using signals for time-outs, which do not mix with worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 32L);
    BodySink sink{&r.body, q.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Refuses a reply whose announced length is over the limit; OnBody also covers replies that
    // announce none.
    if (q.maxBodyBytes > 0) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(q.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r.headers);
    // Progress calls are off by default; without this line Abort would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &st);
    if (q.timeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(q.timeoutSeconds));
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

    if (q.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        if (q.method == "POST" || !q.body.empty()) {
            // libcurl does not copy these bytes; they live in the state, which outlasts the
            // transfer. The explicit size lets zero bytes through.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, q.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(q.body.size()));
        }
        // Replaces just the verb: a PUT with a body is a POST transfer under another name, a
        // DELETE without one a GET transfer.
        if (q.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, q.method.c_str());
    }

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    // Tested first because a refusal by OnBody comes back as a write error, which the last branch
    // would report as ConnectionError.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.result = HttpResult::TooLarge;
        r.body.clear();
        r.error = "The reply is longer than " + std::to_string(q.maxBodyBytes) + " bytes";
    } else if (code == CURLE_OK) {
        r.result = r.status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
        if (r.status >= 400) r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.result = code == CURLE_OPERATION_TIMEDOUT      ? HttpResult::TimedOut
                   : code == CURLE_ABORTED_BY_CALLBACK ? HttpResult::Aborted
                                                       : HttpResult::ConnectionError;
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace

bool HttpOperation::IsDone() const {
    std::lock_guard lock(_state->mutex);
    return _state->done;
}

HttpResponse HttpOperation::Response() const {
    std::lock_guard lock(_state->mutex);
    return _state->done ? _state->response : HttpResponse{};
}

bool HttpOperation::Wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_state->mutex);
    // The condition is checked before sleeping, so a finished request returns at once.
    return _state->changed.wait_for(lock, timeout, [&] { return _state->done; });
}

void HttpOperation::Abort() { _state->abort = true; }

bool Http::IsSecureOrLoopback(std::string_view url) {
    const auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        // Only the address is lowered, so prefixes must be written in lower case.
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (startsWith("https://")) return url.size() > 8;
    for (std::string_view local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (!startsWith(local)) continue;
        // The host ends there: "http://127.0.0.1.example.org" is another machine.
        if (url.size() == local.size() || url[local.size()] == ':' || url[local.size()] == '/') return true;
    }
    return false;
}

std::shared_ptr<HttpOperation> Http::Send(HttpRequest request) {
    GlobalInit();
    auto state = std::make_shared<HttpOperation::State>();
    state->request = std::move(request);
    {
        // Counted before the thread starts, so a WaitIdle right after Send cannot miss this
        // request.
        std::lock_guard lock(Flights().mutex);
        ++Flights().count;
    }
    // The worker holds its own reference to the state, so the transfer goes on if the caller drops
    // the operation.
    std::thread([state] {
        HttpResponse r = Perform(*state);
        {
            std::lock_guard lock(state->mutex);
            state->response = std::move(r);
            state->done = true;
        }
        state->changed.notify_all();
        // Lowered after done is set, so at a count of 0 the counted requests have their responses.
        // An operation can be done while still counted.
        Flight& f = Flights();
        std::lock_guard lock(f.mutex);
        if (--f.count == 0) f.idle.notify_all();
    }).detach();
    return std::make_shared<HttpOperation>(std::move(state));
}

std::shared_ptr<HttpOperation> Http::Get(std::string url, int timeoutSeconds, HttpHeaders headers) {
    HttpRequest q;
    q.url = std::move(url);
    q.timeoutSeconds = timeoutSeconds;
    q.headers = std::move(headers);
    return Send(std::move(q));
}

std::shared_ptr<HttpOperation> Http::Post(std::string url, std::string body, std::string contentType,
                                          int timeoutSeconds, HttpHeaders headers) {
    HttpRequest q;
    q.method = "POST";
    q.url = std::move(url);
    q.body = std::move(body);
    q.timeoutSeconds = timeoutSeconds;
    q.headers = std::move(headers);
    if (!contentType.empty()) q.headers.emplace_back("Content-Type", std::move(contentType));
    return Send(std::move(q));
}

std::size_t Http::InFlight() {
    std::lock_guard lock(Flights().mutex);
    return Flights().count;
}

bool Http::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Flights().mutex);
    return Flights().idle.wait_for(lock, timeout, [] { return Flights().count == 0; });
}

}  // namespace Engine
