#include "engine/core/StartupTrace.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

namespace Engine {

namespace {

// Enough for the start-up up to an open board; past it the trace stops by itself.
constexpr std::size_t kMaxSpans = 4096;

struct Trace {
    std::mutex mutex;
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    std::vector<StartupTrace::Span> spans;
    int open = 0;
    std::atomic<bool> recording{true};   // read without the lock by spans that will not record
};

Trace& T() {
    static auto* trace = new Trace();   // kept for the whole run: spans may close during exit
    return *trace;
}

// The origin is when this library loads, before the libraries above it run their static set-up.
const bool kOriginSet = (T(), true);

double Since(const Trace& t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t.origin).count();
}

// The index of a new span, or -1 when not recording.
int Open(std::string_view name, bool moment) {
    Trace& t = T();
    if (!t.recording.load(std::memory_order_relaxed)) return -1;
    std::lock_guard lock(t.mutex);
    if (!t.recording) return -1;
    if (t.spans.size() >= kMaxSpans) {
        t.recording = false;
        return -1;
    }
    const double now = Since(t);
    t.spans.push_back({std::string(name), now, now, t.open});
    if (!moment) ++t.open;
    return static_cast<int>(t.spans.size()) - 1;
}

}  // namespace

StartupTrace::Scope::Scope(std::string_view name, double keepFrom) : _index(Open(name, false)), _keepFrom(keepFrom) {}

StartupTrace::Scope::~Scope() {
    if (_index < 0) return;
    Trace& t = T();
    std::lock_guard lock(t.mutex);
    if (static_cast<std::size_t>(_index) >= t.spans.size()) return;   // forgotten by a Reset meanwhile
    auto& span = t.spans[static_cast<std::size_t>(_index)];
    span.end = Since(t);
    --t.open;
    if (span.end - span.begin < _keepFrom && static_cast<std::size_t>(_index) + 1 == t.spans.size()) t.spans.pop_back();
}

bool StartupTrace::Recording() { return T().recording.load(std::memory_order_relaxed); }

void StartupTrace::Mark(std::string_view name) { Open(name, true); }

double StartupTrace::Now() { return Since(T()); }

void StartupTrace::Stop() { T().recording = false; }

std::vector<StartupTrace::Span> StartupTrace::Spans() {
    Trace& t = T();
    std::lock_guard lock(t.mutex);
    return t.spans;
}

std::string StartupTrace::Report() {
    std::string out = "start-up trace (ms from the start, length, what):\n";
    for (const Span& s : Spans()) {
        char line[64];
        std::snprintf(line, sizeof line, "%9.1f %8.1f  ", s.begin * 1000, (s.end - s.begin) * 1000);
        out += line;
        out.append(static_cast<std::size_t>(s.depth) * 2, ' ');
        out += s.name;
        out += '\n';
    }
    return out;
}

void StartupTrace::Reset() {
    Trace& t = T();
    std::lock_guard lock(t.mutex);
    t.spans.clear();
    t.open = 0;
    t.recording = true;
    t.origin = std::chrono::steady_clock::now();
}

}  // namespace Engine
