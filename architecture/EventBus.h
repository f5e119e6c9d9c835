// Event bus: typed messages delivered to the followers of their type, lower invocation order first.
//
// The send state is one for the whole process: an event sent while another is being delivered, or
// while sending is paused (a context initialising), waits in one queue and is delivered right after
// the current delivery, before events queued earlier (depth first).
#pragma once

#include <cstddef>
#include <memory>

#include "architecture/Bus.h"

namespace Quenor::Kelvar {

// Marker of event interfaces that can serve as link types.
class IEvent {
public:
    virtual ~IEvent() = default;
};

// Base of every event; subclasses carry the event's data as public fields.
class Event {
public:
    virtual ~Event() = default;

protected:
    Event() = default;
};

class EventBus : public Bus<Event, IEvent> {
public:
    // Delivers now, or queues the delivery while another runs or sending is paused.
    template <class T> void TrySend(std::shared_ptr<T> payload) {
        static_assert(std::is_base_of_v<Event, T>, "not an event type");
        TrySend(Engine::TypeOf<T>(), std::shared_ptr<Event>(std::move(payload)));
    }
    void TrySend(const Engine::TypeInfo& type, std::shared_ptr<Event> payload);

    // One delivery: the followers of the type in key order, on a copy taken now.
    void Send(const Engine::TypeInfo& type, Event& payload) { Deliver(*_state, type, payload); }

    static void PauseSending();
    // When the depth is back to zero and no delivery runs, the queue is delivered.
    static void UnpauseSending();
    static void InvokeQueuedEvents();

    static bool IsInvoking();
    static int PauseDepth();
    static std::size_t QueuedCount();
    // Tests: back to the empty send state.
    static void ResetSendState();

private:
    static void Deliver(State& state, const Engine::TypeInfo& type, Event& payload);
};

}  // namespace Quenor::Kelvar
