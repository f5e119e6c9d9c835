#include "architecture/EventBus.h"

#include <deque>
#include <functional>

namespace Quenor::Kelvar {

namespace {

struct SendState {
    std::deque<std::function<void()>> sentEventList;   // _SentEventList
    bool isInvoking = false;                           // _IsInvoking
    std::size_t invokeCounter = 0;                     // _InvokeCounter
    int pauseCounter = 0;                              // _PauseCounter
};

SendState& Sending() {
    static SendState state;
    return state;
}

// Marks a delivery as running and clears the mark on every way out, a rethrown follower failure
// included; otherwise every later send would wait in the queue for ever.
class InvokingScope {
public:
    InvokingScope() { Sending().isInvoking = true; }
    ~InvokingScope() { Sending().isInvoking = false; }
    InvokingScope(const InvokingScope&) = delete;
    InvokingScope& operator=(const InvokingScope&) = delete;
};

}  // namespace

void EventBus::TrySend(const Engine::TypeInfo& type, std::shared_ptr<Event> payload) {
    if (!payload) return;
    SendState& s = Sending();
    if (s.isInvoking || s.pauseCounter > 0) {
        // The queued send keeps the followers and the payload alive until it runs.
        auto state = _state;
        const Engine::TypeInfo* t = &type;
        std::size_t at = std::min(s.invokeCounter, s.sentEventList.size());
        s.sentEventList.insert(s.sentEventList.begin() + static_cast<std::ptrdiff_t>(at),
                               [state, t, payload] { Deliver(*state, *t, *payload); });
        ++s.invokeCounter;
        return;
    }
    InvokingScope scope;
    Deliver(*_state, type, *payload);
    InvokeQueuedEvents();
}

void EventBus::Deliver(State& state, const Engine::TypeInfo& type, Event& payload) {
    if (!state.maps.count(&type)) return;
    // The list as it stands now: followers joining or leaving meanwhile do not change this delivery.
    const auto followers = Snapshot(state, type);
    for (const auto& [key, follower] : *followers) Call(follower, payload);
}

void EventBus::PauseSending() { ++Sending().pauseCounter; }

void EventBus::UnpauseSending() {
    SendState& s = Sending();
    --s.pauseCounter;
    if (s.isInvoking) return;
    if (s.pauseCounter != 0) {
        // Still paused: the queue run stops at once, but it moves the insertion point to the front.
        s.invokeCounter = 0;
        return;
    }
    // The queue run counts as a delivery, so events its followers send wait their turn (depth first).
    InvokingScope scope;
    InvokeQueuedEvents();
}

void EventBus::InvokeQueuedEvents() {
    SendState& s = Sending();
    for (;;) {
        s.invokeCounter = 0;
        if (s.sentEventList.empty() || s.pauseCounter != 0) return;
        auto send = std::move(s.sentEventList.front());
        s.sentEventList.pop_front();
        send();
    }
}

bool EventBus::IsInvoking() { return Sending().isInvoking; }
int EventBus::PauseDepth() { return Sending().pauseCounter; }
std::size_t EventBus::QueuedCount() { return Sending().sentEventList.size(); }

void EventBus::ResetSendState() { Sending() = SendState{}; }

}  // namespace Quenor::Kelvar
